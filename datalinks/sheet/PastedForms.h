#pragma once

#include "SheetRules.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// What Build makes of a text that is not an ODBC or OLE DB string but a form another tool uses
// (a PostgreSQL or MySQL URI, libpq's keywords, a JDBC or SQLAlchemy URL, a .NET provider's
// string): the sheet's settings for the installed driver of that database.
namespace datalinks {

// Nothing when the text is in none of those forms (or in ODBC's or OLE DB's own): the caller
// reads it as before. Otherwise the preset: ok with the settings and a note that names the form
// read and every setting that has no place in the ODBC string (never a value); or not ok, with
// why the text could not be read. driverFor names the installed driver of a family (empty: the
// name Debian's package registers).
std::optional<SheetPreset> presetFromPastedForm(QStringView text,
                                                const std::function<QString(DriverFamily)> &driverFor);

// The installed driver for the family: the first whose name or library gives the family away,
// preferring a Unicode one; empty when none is installed.
QString installedDriverFor(DriverFamily family);

} // namespace datalinks
