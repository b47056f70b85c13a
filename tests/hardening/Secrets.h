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
    const auto utf16 = [](const QString &text) {
        QByteArray bytes;
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    };
    QList<QByteArray> forms{password.toUtf8(), password.trimmed().toUtf8(), utf16(password.trimmed())};
    // The run's marker alone, in case a writer mangled the rest (quoting doubles a brace, for
    // one), in UTF-8 and in UTF-16 (as data-link files hold text).
    const QString marker = QStringLiteral("q%1z").arg(QCoreApplication::applicationPid());
    forms.append(marker.toUtf8());
    forms.append(utf16(marker));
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
