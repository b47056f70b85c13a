#pragma once

#include "OdbcCatalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace cli {

// What drivers learned about each driver library, kept between runs in a small file, so that a
// second run loads again only what changed. A library that loaded is kept, keyed by the path it
// loaded from and that file's size, modification time, device and inode, with the library
// search path it was found along. A bare name the loader found nowhere (Debian's entries name
// setup libraries it does not ship) is kept with the state of every place the loader looked
// (see searchedPlaces() in the source). Any other failure is asked about afresh every time.
// The file is private to the user (0600, replaced whole by a rename); one that cannot be read,
// or is not what this program writes, is ignored and written anew.
class LibraryVerdictCache
{
public:
    explicit LibraryVerdictCache(QString file);

    // $XDG_CACHE_HOME/quorlin/driver-libraries (~/.cache when the variable is not set); empty
    // when there is no home to keep it in.
    static QString defaultFile();

    // The verdict on each library: from the file where it still holds, from check for the rest
    // (not called when nothing is left), whose Loaded verdicts are then kept.
    QHash<QString, datalinks::LibraryVerdict> check(const QStringList &libraries, int deadlineMilliseconds,
                                                   const datalinks::LibraryChecker &check);

private:
    QString m_file;
};

} // namespace cli
