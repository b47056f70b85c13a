#pragma once

#include "PathRules.h"

#include <QString>
#include <QStringView>
#include <functional>

// The editor's rules, as functions of the dialog's state alone. The data-link directory is
// looked up through a callable, never cached, so each rule reads it exactly when it needs it.
using DirectoryLookup = std::function<QString()>;

inline constexpr QStringView fileNamePrefix = u"FILE NAME=";
// The longest data-link path the editor takes from a file-name form, in UTF-16 code units.
inline constexpr qsizetype maximumPathLength = 260;

// True when text starts with "FILE NAME=" exactly: upper case, at the first character.
bool isFileNameForm(QStringView text);
// At most maximumLength code units of text, one fewer when the cut would split a surrogate pair.
QString truncateToCodeUnits(QStringView text, qsizetype maximumLength);

// What the dialog shows for a connection string.
struct EditorState
{
    bool useDataLinkFile = false;
    QString dataLinkFile;
    QString connectionString;

    friend bool operator==(const EditorState &, const EditorState &) = default;
};

// How an initial string loads: a file-name form checks UseDataLinkFile and shows its path (a
// bare name when it lies in the data-link directory); anything else goes to the edit box.
EditorState loadConnectionString(const QString &initial, const DirectoryLookup &dataLinkDirectory,
                                 QStringView separators = posixSeparators);

// The string the dialog gives back on OK.
QString composeConnectionString(const EditorState &state, const DirectoryLookup &dataLinkDirectory,
                                QStringView separators = posixSeparators);

enum class FieldColour { Window, ButtonFace };
enum class ActiveControl { DataLinkFile, ConnectionString };

// The enabled states, the field colours and the control that gets the focus.
struct Enabling
{
    bool dataLinkFileEnabled = false;
    FieldColour dataLinkFileColour = FieldColour::ButtonFace;
    bool browseEnabled = false;
    bool connectionStringEnabled = false;
    FieldColour connectionStringColour = FieldColour::ButtonFace;
    bool buildEnabled = false;
    ActiveControl activeControl = ActiveControl::ConnectionString;

    friend bool operator==(const Enabling &, const Enabling &) = default;
};

// A field's colour, indexed by its enabled flag: button face when disabled, window when enabled.
FieldColour fieldColourFor(bool enabled);
Enabling enablingFor(bool useDataLinkFileChecked, bool useConnectionStringChecked);
