#pragma once

#include "DriverQuoting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What a driver will ignore: the keywords a driver reads, as the documentation Debian ships with
// it lists them, so that a keyword it does not read (a typo, most often) is named before the
// connection fails or silently goes elsewhere.
namespace datalinks {

// Every keyword the family's driver reads, its abbreviations and aliases, and the driver
// manager's own (DSN, DRIVER, FILEDSN, SAVEFILE). Nothing when no such list ships here (MariaDB
// Connector/ODBC and FreeTDS document theirs only on the web), so nothing is named unknown.
std::optional<QStringList> documentedKeywords(DriverFamily family);

struct UnknownKeyword
{
    QString keyword;
    // The driver's keyword it most likely meant, when one is close; empty otherwise.
    QString nearest;
    friend bool operator==(const UnknownKeyword &, const UnknownKeyword &) = default;
};

// The keyword, when the family's driver does not read it, with the nearest one it does.
std::optional<UnknownKeyword> unknownKeyword(DriverFamily family, QStringView keyword);

// The candidate the word most likely misspells (at most two edits, fewer than half the word, any
// case), or nothing.
std::optional<QString> nearestWord(QStringView word, const QStringList &candidates);

// "Servr: PostgreSQL's driver does not know this keyword; did you mean Servername?"
QString unknownKeywordNote(DriverFamily family, const UnknownKeyword &unknown);

} // namespace datalinks
