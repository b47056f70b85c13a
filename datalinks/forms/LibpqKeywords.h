#pragma once

#include "ConnectionSettings.h"

// libpq's keyword/value connection string: host=db port=5432 dbname=app password='a b',
// values in single quotes when they hold blanks, quotes or backslashes (\' and \\ inside).
namespace datalinks {

FormResult readLibpqKeywords(QStringView text);
FormText writeLibpqKeywords(const ConnectionSettings &settings, const WriteOptions &options);

// Whether libpq knows the keyword (libpq 15, and the few that later versions added).
bool isLibpqKeyword(QStringView keyword);
// Why a keyword is refused: libpq does not know it, and the keyword it likely misspells.
QString notLibpqKeyword(const QString &key);

namespace formdetail {
struct LibpqPair
{
    QString key;
    QString value;
};
// Settings from libpq's keywords, in order; host and port are comma-separated lists. A port list
// of one applies to every host. *error says why the lists do not fit together.
bool applyLibpqPairs(const QList<LibpqPair> &pairs, ConnectionSettings *settings, QString *error);
// The host and port keywords that a URL's hosts stand for, as libpq's URI reader stores them: each
// list only when it holds some text. Put before the query's own pairs, a query's host or port then
// takes the place of the URL's, each on its own.
QList<LibpqPair> libpqAuthorityPairs(const QList<HostPort> &hosts);
// Hosts and ports as libpq's host= and port= lists; false with *leftOut filled when a host
// cannot be written (a ',' inside would split it).
struct LibpqHostLists
{
    QString hosts;
    QString ports;
};
LibpqHostLists libpqHostLists(const ConnectionSettings &settings, const QString &formTitle,
                              QList<Omission> *leftOut);
} // namespace formdetail

} // namespace datalinks
