#pragma once

#include <QCoreApplication>
#include <QString>

// A password with every printable ASCII special character, blanks at both ends (so it must be
// braced), letters outside ASCII and outside the BMP, and a marker unique to the run, so that
// finding it anywhere can only mean it leaked from this test.
inline QString specialPassword()
{
    return QStringLiteral(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ }}{ \u00e4\u00df\u20ac\U0001F511 ")
        + QStringLiteral("q%1z ").arg(QCoreApplication::applicationPid());
}

// The forms a leaked password could take in a text or a file.
inline QList<QByteArray> leakedForms(const QString &password)
{
    QList<QByteArray> forms{password.toUtf8(), password.trimmed().toUtf8()};
    QByteArray utf16;
    for (const QChar c : password.trimmed()) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    forms.append(utf16);
    // The run's marker alone, in case a writer mangled the rest.
    forms.append(QByteArray("q") + QByteArray::number(QCoreApplication::applicationPid()) + "z");
    return forms;
}

inline bool containsAny(const QByteArray &haystack, const QList<QByteArray> &needles)
{
    for (const QByteArray &needle : needles) {
        if (haystack.contains(needle))
            return true;
    }
    return false;
}
