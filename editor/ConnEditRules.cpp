/*
 * Converts between a connection string and what the dialog shows, and derives the controls' states
 * from the two choices. Loading splits off the prefix and shortens a path in the data-link
 * directory to its bare name; composing puts prefix and directory back. No state is held, and the
 * directory is looked up only on the branches that need it.
 */
#include "ConnEditRules.h"

bool isFileNameForm(QStringView text)
{
    return text.startsWith(fileNamePrefix, Qt::CaseSensitive);
}

QString truncateToCodeUnits(QStringView text, qsizetype maximumLength)
{
    if (text.size() <= maximumLength)
        return text.toString();
    qsizetype length = maximumLength;
    // With a limit of 260, a pair at indexes 259 and 260 would be halved, so 259 units are kept.
    // at(length) is in range because text is longer than the limit here.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length).toString();
}

EditorState loadConnectionString(const QString &initial, const DirectoryLookup &dataLinkDirectory,
                                 QStringView separators)
{
    EditorState state;
    if (!isFileNameForm(initial)) {
        state.connectionString = initial;
        return state;
    }
    state.useDataLinkFile = true;
    const QString path = truncateToCodeUnits(QStringView(initial).mid(fileNamePrefix.size()), maximumPathLength);
    // The separator is added to match the form in which directoryPart gives a directory.
    const QString directory = dataLinkDirectory() + separators.front();
    state.dataLinkFile = directoryPart(path, separators) == directory ? bareName(path, separators) : path;
    return state;
}

QString composeConnectionString(const EditorState &state, const DirectoryLookup &dataLinkDirectory,
                                QStringView separators)
{
    if (!state.useDataLinkFile)
        return state.connectionString;
    // No file chosen gives the empty string, not a prefix with nothing after it.
    if (state.dataLinkFile.isEmpty())
        return {};
    if (directoryPart(state.dataLinkFile, separators).isEmpty())
        return fileNamePrefix.toString() + dataLinkDirectory() + separators.front() + state.dataLinkFile;
    return fileNamePrefix.toString() + state.dataLinkFile;
}

FieldColour fieldColourFor(bool enabled)
{
    static constexpr FieldColour colours[2] = {FieldColour::ButtonFace, FieldColour::Window};
    return colours[enabled ? 1 : 0];
}

Enabling enablingFor(bool useDataLinkFileChecked, bool useConnectionStringChecked)
{
    Enabling e;
    e.dataLinkFileEnabled = useDataLinkFileChecked;
    e.dataLinkFileColour = fieldColourFor(e.dataLinkFileEnabled);
    e.browseEnabled = e.dataLinkFileEnabled;
    e.connectionStringEnabled = useConnectionStringChecked;
    e.connectionStringColour = fieldColourFor(e.connectionStringEnabled);
    e.buildEnabled = e.connectionStringEnabled;
    // The file field gets the focus when both flags are set, the connection string when neither
    // is.
    e.activeControl = e.dataLinkFileEnabled ? ActiveControl::DataLinkFile : ActiveControl::ConnectionString;
    return e;
}
