#pragma once

#include "ConnectionSettings.h"

#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <optional>

// The differential oracle: texts of a form made from its grammar, read by our reader and by the
// form's real parser, and compared field by field in one vocabulary, a Reading.
namespace oracle {

// What a parser made of a text, field by field: "hosts" (host|port,host|port... as the client
// connects to them), "user", "password" (present even when empty: an empty password is sent),
// "database", and "param.<key>" for every other setting under the real parser's own key, lower
// case. Nothing when the parser refused the text.
using Reading = QMap<QString, QString>;

// Fields that differ between two readings, outside those excused.
QStringList differingFields(const Reading &real, const Reading &ours, const QStringList &excused);

// The fields our reading names as not carried: a writer's left-out names ("Host 2", "Password",
// a key) and a reader's unmapped keys, in Reading's vocabulary.
QStringList excusedFields(const QList<datalinks::Omission> &leftOut, const QStringList &unmapped);

// Hosts as Reading writes them; an empty list and one empty host both stand for the default.
QString hostsField(const QList<datalinks::HostPort> &hosts);

// libpq's spelling of a TLS mode.
QString libpqModeName(datalinks::TlsMode mode);

// Reproducible pieces of texts for every form's grammar.
class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed) {}

    int below(int n) { return int(m_random.bounded(quint32(n))); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }
    QString pick(std::initializer_list<const char *> list);

    // 0 to maxPieces of words, every form's delimiters raw and escaped, blanks, text beyond ASCII.
    QString value(int maxPieces = 4);
    // A value without the characters that end a URL part (/ ? #) or split a pair (& =), but with
    // those that a user name or password may hold raw or escaped.
    QString word();
    // A host as users write them: names, IPv4, IPv6 in brackets (with a zone), a socket folder
    // (raw or escaped), empty, or a value.
    QString urlHost(bool bracketsIpv6 = true);
    // Digits in range, out of range, empty, or not digits.
    QString port();
    // The blanks around a text, sometimes.
    QString blanks();

private:
    QRandomGenerator m_random;
};

} // namespace oracle
