/*
 * Lets data-driven tests carry connection settings in their columns, print them when a comparison
 * fails, and feed awkward values through the escaping of each form. One set of values is fixed and
 * labelled, for failures that name their cause; the other is random but repeatable from its seed.
 * The printed text keeps an absent value apart from an empty one, which a comparison also may.
 */
#pragma once

#include "ConnectionSettings.h"

#include <QList>
#include <QMetaType>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(datalinks::ConnectionSettings)
Q_DECLARE_METATYPE(datalinks::DriverFamily)

namespace QTest {
// QCOMPARE picks this specialisation up to describe both sides of a failure. Optional fields print
// as none when unset, while an empty password prints as [], so the two can be told apart.
template<>
inline char *toString(const datalinks::ConnectionSettings &s)
{
    QStringList hosts;
    for (const datalinks::HostPort &h : s.hosts)
        hosts << QStringLiteral("[%1]:[%2]").arg(h.host, h.port);
    QStringList parameters;
    for (const datalinks::Parameter &p : s.parameters)
        parameters << QStringLiteral("%1[%2]=[%3]").arg(p.vocabulary, p.key, p.value);
    const datalinks::SecuritySettings &t = s.security;
    const QString security = QStringLiteral(" tls=%1 ca=[%2] cert=[%3] key=[%4] hostNameInCertificate=[%5] integrated=%6")
                                 .arg(t.tlsMode ? QString::number(int(*t.tlsMode)) : QStringLiteral("none"), t.caFile,
                                      t.certFile, t.keyFile, t.hostNameInCertificate,
                                      t.integratedSecurity ? QString::number(int(*t.integratedSecurity))
                                                           : QStringLiteral("none"));
    // The strings go in through one call of arg with many arguments, which does not search
    // inserted text again. With chained calls, a value holding a percent sign and a digit could be
    // taken for a place marker.
    const QString text = QStringLiteral("family=%1 hosts=%2 database=[%3] user=[%4] password=%5 parameters=%6 "
                                        "unmapped=%7")
                             .arg(int(s.family))
                             .arg(hosts.join(u','), s.database, s.user,
                                  s.password ? u'[' + *s.password + u']' : QStringLiteral("none"),
                                  parameters.join(u' '), s.unmapped.join(u','))
        + security;
    // Qt Test releases the result with delete[], which matches qstrdup. The copy is needed because
    // the byte array is gone after this statement.
    return qstrdup(text.toUtf8().constData());
}
} // namespace QTest

namespace formstest {

// Values that every form's escaping must carry: each character a form reserves, blanks at the
// ends, text beyond ASCII (a surrogate pair among it), and all of them at once.
inline QList<std::pair<const char *, QString>> hostileValues()
{
    return {
        {"at", QStringLiteral("a@b")},
        {"colon", QStringLiteral("a:b")},
        {"slash", QStringLiteral("a/b")},
        {"question", QStringLiteral("a?b")},
        {"hash", QStringLiteral("a#b")},
        {"percent", QStringLiteral("100%25%")},
        {"brackets", QStringLiteral("[a]")},
        {"semicolon", QStringLiteral("a;b")},
        {"braces", QStringLiteral("{a}b}")},
        {"equals", QStringLiteral("=a=b")},
        {"apostrophe", QStringLiteral("it's'")},
        {"double quote", QStringLiteral("\"say\" \"hi\"")},
        {"plus and ampersand", QStringLiteral("a+b&c=d")},
        {"backslash", QStringLiteral("a\\'b\\")},
        {"blanks at the ends", QStringLiteral("  padded  ")},
        {"non-ASCII", QStringLiteral("Grüße 日本 \U0001F600")},
        {"everything", QStringLiteral(" @:/?#%[];{}='\"+&\\ é ")},
    };
}

// Reproducible random values over the same alphabet.
inline QStringList generatedValues(int count, quint32 seed)
{
    // Each character here is a single UTF-16 unit, so picking one unit can never leave half a
    // surrogate pair.
    static const QString alphabet = QStringLiteral("ab Z09@:/?#%[];{}='\"+&\\,é日\t-_.~");
    QRandomGenerator random(seed);
    QStringList values;
    for (int i = 0; i < count; ++i) {
        QString value;
        // Gives 1 to 12 characters, so no value is empty.
        const int length = 1 + random.bounded(12);
        for (int j = 0; j < length; ++j)
            value += alphabet.at(random.bounded(alphabet.size()));
        values << value;
    }
    return values;
}

} // namespace formstest
