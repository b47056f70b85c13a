#pragma once

#include "ConnectionString.h"
#include "DataLinkSettings.h"

#include <QString>
#include <QStringView>

#include <functional>

// A connection string read into the data-link service's settings: what the property sheet is
// preset from, and what the command line's test connects with.
namespace datalinks {

struct SettingsReading
{
    // False when the text could not be read; settings are then empty.
    bool ok = true;
    DataLinkSettings settings;
    // Why the text could not be read, or what of it was kept as it stood; empty when all is well.
    QString note;
};

// Reads ODBC or OLE DB syntax, or a File Name reference to a data-link file; the ODBC provider's
// properties are read in ODBC terms (see mapOdbcProviderProperties). familyOf maps the
// properties to their driver family (the catalogue, in the program). Saving the password is
// allowed when the text carries one, or says so through Persist Security Info.
SettingsReading readDataLinkSettings(QStringView text,
                                     const std::function<DriverFamily(const PropertyList &)> &familyOf);

} // namespace datalinks
