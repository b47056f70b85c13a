#pragma once

#include "ConnectionSettings.h"

#include <functional>

// The data-link service's own strings as forms among the others: an ODBC connection string
// (DRIVER={PostgreSQL Unicode};Servername=…), and the OLE DB string that reaches it through the
// ODBC provider (Provider=MSDASQL.1;Extended Properties="…"). A string read from either keeps the
// data source, file data source or driver it named, as named, installed here or not; only
// settings that name none get the family's driver (see odbcPropertiesFor).
namespace datalinks {

// The family of the driver or data source that ODBC properties name.
using FamilyLookup = std::function<DriverFamily(const PropertyList &properties)>;

// The readers take the family from the driver's name alone (see familyOf), as a text on its own
// tells it. Given familyOf, they take the family it finds instead: the catalogue (see
// familyForProperties) also knows a data source's driver and an installed driver's library, as
// the property sheet does, so that what is written for the family is what the sheet writes.
FormResult readOdbcString(QStringView text);
FormResult readOdbcString(QStringView text, const FamilyLookup &familyOf);
FormText writeOdbcString(const ConnectionSettings &settings, const WriteOptions &options);

FormResult readOleDbString(QStringView text);
FormResult readOleDbString(QStringView text, const FamilyLookup &familyOf);
// Persist Security Info says whether the user allowed saving the password (options), whether
// there is one or not, as the data-link files the property sheet saves say it.
FormText writeOleDbString(const ConnectionSettings &settings, const WriteOptions &options);

} // namespace datalinks
