#include "DriverVocabulary.h"

#include "DriverKeywords.h"

#include <QCoreApplication>

#include <algorithm>

namespace datalinks {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}

// The driver manager reads these before any driver does.
constexpr const char *driverManagerKeywords[] = {"DSN", "DRIVER", "FILEDSN", "SAVEFILE"};

// psqlODBC 13: the keywords and abbreviations of its config-opt.html
// (/usr/share/doc/odbc-postgresql/docs), and the aliases its connection-string reader takes
// beside them (Server, Database, UID, PWD, ConnSettings, pqopt).
constexpr const char *psqlOdbcKeywords[] = {
    "Description", "Servername", "Server", "Port", "Database", "Username", "UID", "Password", "PWD", "Debug",
    "Fetch", "Socket", "ReadOnly", "CommLog", "Protocol", "Ksqo", "UniqueIndex", "UnknownSizes",
    "UseDeclareFetch", "TextAsLongVarchar", "UnknownsAsLongVarchar", "BoolsAsChar", "MaxVarcharSize",
    "MaxLongVarcharSize", "FakeOidIndex", "ShowOidColumn", "RowVersioning", "ShowSystemTables", "Parse",
    "ExtraSysTablePrefixes", "UpdatableCursors", "LFConversion", "TrueIsMinus1", "BI", "ByteaAsLongVarBinary",
    "UseServerSidePrepare", "LowerCaseIdentifier", "SSLmode", "AB", "CX", "KeepaliveTime", "KeepaliveInterval",
    "Pqopt", "NumericAS", "OptionalErrors", "BatchSize", "IgnoreTimeout", "ConnSettings",
    "A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7",
    "B8", "B9", "C0", "C2", "C4", "C5", "C6", "C7", "C8", "C9", "CA", "D1", "D2", "D5", "D6", "D7", "D8", "D9"};

// SQLite ODBC 0.9998: the connect-string parameters of its README
// (/usr/share/doc/libsqliteodbc), and LoadExt of its later versions.
constexpr const char *sqliteOdbcKeywords[] = {
    "Database", "PWD", "Timeout", "StepAPI", "NoTXN", "NoWCHAR", "NoCreat", "LongNames", "ShortNames",
    "SyncPragma", "FKSupport", "JournalMode", "OEMCP", "BigInt", "JDConv", "TraceFile", "LoadExt"};

// The edits (insert, delete, substitute, swap two neighbours) from one keyword to the other, in
// any case: the optimal string alignment distance.
int editDistance(const QString &a, const QString &b)
{
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    QList<QList<int>> d(x.size() + 1, QList<int>(y.size() + 1));
    for (qsizetype i = 0; i <= x.size(); ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= y.size(); ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= x.size(); ++i) {
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const int cost = x[i - 1] == y[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[x.size()][y.size()];
}

template<std::size_t N>
QStringList listOf(const char *const (&keywords)[N])
{
    QStringList list;
    for (const char *keyword : keywords)
        list.append(QString::fromLatin1(keyword));
    for (const char *keyword : driverManagerKeywords)
        list.append(QString::fromLatin1(keyword));
    return list;
}

} // namespace

std::optional<QStringList> documentedKeywords(DriverFamily family)
{
    switch (family) {
    case DriverFamily::PostgreSQL: {
        static const QStringList list = listOf(psqlOdbcKeywords);
        return list;
    }
    case DriverFamily::SQLite: {
        static const QStringList list = listOf(sqliteOdbcKeywords);
        return list;
    }
    default:
        return std::nullopt;
    }
}

std::optional<UnknownKeyword> unknownKeyword(DriverFamily family, QStringView keyword)
{
    const std::optional<QStringList> known = documentedKeywords(family);
    if (!known || keyword.trimmed().isEmpty() || known->contains(keyword.trimmed(), Qt::CaseInsensitive)
        || findKeyword(family, keyword.trimmed()))
        return std::nullopt;
    UnknownKeyword unknown{keyword.trimmed().toString(), QString()};
    // The abbreviations are never suggested; an alias is suggested as the keyword the property
    // sheet shows for it.
    QStringList candidates;
    for (const QString &candidate : *known) {
        if (candidate.size() > 2)
            candidates.append(candidate);
    }
    if (const std::optional<QString> nearest = nearestWord(unknown.keyword, candidates)) {
        const KeywordInfo *shown = findKeyword(family, *nearest);
        unknown.nearest = shown ? shown->keyword : *nearest;
    }
    return unknown;
}

std::optional<QString> nearestWord(QStringView word, const QStringList &candidates)
{
    // A near miss only: at most two edits, and fewer than half the word, so that a short word is
    // not matched to any other short one.
    std::optional<QString> nearest;
    int best = 3;
    for (const QString &candidate : candidates) {
        const int distance = editDistance(word.toString(), candidate);
        if (distance < best && distance * 2 < word.size()) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

QString unknownKeywordNote(DriverFamily family, const UnknownKeyword &unknown)
{
    QString driver;
    switch (family) {
    case DriverFamily::PostgreSQL:
        driver = tr("PostgreSQL's driver");
        break;
    case DriverFamily::SQLite:
        driver = tr("the SQLite driver");
        break;
    default:
        driver = tr("the driver");
        break;
    }
    return unknown.nearest.isEmpty()
        ? tr("%1: %2 does not know this keyword, and ignores it.").arg(unknown.keyword, driver)
        : tr("%1: %2 does not know this keyword, and ignores it; did you mean %3?")
              .arg(unknown.keyword, driver, unknown.nearest);
}

} // namespace datalinks
