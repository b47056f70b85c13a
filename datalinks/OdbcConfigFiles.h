#pragma once

#include <QString>

// Where unixODBC 2.3 reads its configuration, worked out as it works it out (and as measured
// against it): the driver list is ODBCSYSINI (else its built-in folder) joined with "/" to
// ODBCINSTINI (else "odbcinst.ini"), even when ODBCINSTINI is an absolute path; the user's own
// additions are $HOME/.odbcinst.ini ("/home" when HOME is unset); the system data sources are
// odbc.ini in the same folder; the user's are ODBCINI, else .odbc.ini in the home folder of the
// account (from the password database, not HOME). Worked out afresh on each call; unixODBC
// itself settles the first answer for the life of the process.
namespace datalinks {

struct OdbcConfigFiles
{
    QString systemDrivers;
    QString userDrivers;
    QString systemDataSources;
    QString userDataSources;
};

OdbcConfigFiles odbcConfigFiles();

// unixODBC opens these files with a plain open() and reads them to the end, so a FIFO or a
// device in their place blocks it for ever (and /dev/zero never ends). The first of them that
// exists and is not a regular file; empty when none is. Nothing is opened.
QString blockingConfigFile();
// Says that unixODBC was not asked because of that file.
QString unixOdbcNotAsked(const QString &blockingFile);

} // namespace datalinks
