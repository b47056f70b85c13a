#pragma once

#include <QString>

class QObject;
class QWidget;

// Runs the connection-string editor on any object that has an owner (its QObject parent),
// a component name (its objectName, possibly empty) and a QString property "ConnectionString".
// Returns true when the editor wrote a new string into that property.
bool RunConnectionEditor(QObject *component);

// The data-link directory: the common-files directory + "/System/OLE DB/Data Links", or the
// empty text when the common-files directory cannot be read. Read afresh on every call.
QString GetDataLinkDirectory();

// Asks the data-link service for a connection string, preset from initial; initial when the
// prompt does not succeed.
QString ShowDataLinkDialog(QWidget *parent, const QString &initial);
// Asks the data-link service for a data-link file; its full path, or initial on cancel.
QString BrowseDataLinkFile(QWidget *parent, const QString &initial);
