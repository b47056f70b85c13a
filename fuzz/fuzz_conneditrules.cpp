// The editor's load and compose rules. The first byte chooses the separator set (bit 0: the
// Windows set "\:" rather than "/") and the text encoding (bit 1: UTF-16LE); the second byte is
// the length of the data-link directory, taken from the front of the text; the rest is both the
// initial string and the data-link file field.
//
// Invariants, with D the data-link directory and s its first separator:
// - Loading a text that is not in the file-name form puts it, unchanged, in the edit box, and
//   composing gives it back.
// - Loading a file-name form checks UseDataLinkFile and shows at most 260 code units, never
//   half a surrogate pair.
// - Composing the file-name form of a non-empty field F and loading it again shows F, provided
//   the path fits in 260 code units, except a full path F in D (its directory part is D + s),
//   which shows as its bare name: both name the same file, and composing again gives the same
//   string. So a composed file-name form always loads back to the field text it came from, up
//   to that one shortening, and the compose-load cycle is stable.
// - Loading a file-name form whose path fits, has a directory part and a non-empty bare name
//   composes it back unchanged. (A bare name or an empty path does not: the dialog completes a
//   bare name with D, and an empty field clears the string, as intended.)

#include "FuzzSupport.h"

#include "ConnEditRules.h"
#include "PathRules.h"

namespace {

void checkLoad(const QString &initial, const DirectoryLookup &lookup, QStringView separators)
{
    const EditorState loaded = loadConnectionString(initial, lookup, separators);
    if (!isFileNameForm(initial)) {
        FUZZ_CHECK(loaded == (EditorState{false, QString(), initial}));
        FUZZ_CHECK(composeConnectionString(loaded, lookup, separators) == initial);
        return;
    }
    FUZZ_CHECK(loaded.useDataLinkFile);
    FUZZ_CHECK(loaded.connectionString.isEmpty());
    FUZZ_CHECK(loaded.dataLinkFile.size() <= maximumPathLength);
    const QString path = initial.mid(fileNamePrefix.size());
    if (path.size() > maximumPathLength) {
        // Cut to 260 code units, or to 259 where the 260th is the first half of a pair.
        const bool pairAtCut = path.at(maximumPathLength - 1).isHighSurrogate() && path.at(maximumPathLength).isLowSurrogate();
        const QString cut = path.left(pairAtCut ? maximumPathLength - 1 : maximumPathLength);
        FUZZ_CHECK(loaded.dataLinkFile == cut || loaded.dataLinkFile == bareName(cut, separators));
        return;
    }
    if (!directoryPart(path, separators).isEmpty() && !loaded.dataLinkFile.isEmpty())
        FUZZ_CHECK(composeConnectionString(loaded, lookup, separators) == initial);
}

void checkComposedLoadsBack(const QString &field, const DirectoryLookup &lookup, QStringView separators)
{
    const QString composed = composeConnectionString({true, field, {}}, lookup, separators);
    if (field.isEmpty()) {
        FUZZ_CHECK(composed.isEmpty());
        return;
    }
    FUZZ_CHECK(isFileNameForm(composed));
    if (composed.size() - fileNamePrefix.size() > maximumPathLength)
        return;
    const QString fieldDirectory = directoryPart(field, separators);
    const bool inDirectory = !fieldDirectory.isEmpty() && fieldDirectory == lookup() + separators.front();
    const QString expected = inDirectory ? bareName(field, separators) : field;
    const EditorState loaded = loadConnectionString(composed, lookup, separators);
    FUZZ_CHECK(loaded == (EditorState{true, expected, QString()}));
    if (!expected.isEmpty())
        FUZZ_CHECK(composeConnectionString(loaded, lookup, separators) == composed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QStringView separators = (data[0] & 1) ? windowsSeparators : posixSeparators;
    const QString text = fuzz::textFrom(data + 2, size - 2, (data[0] & 2) != 0);
    const qsizetype directoryLength = std::min<qsizetype>(data[1], text.size());
    const QString directory = text.left(directoryLength);
    const QString rest = text.mid(directoryLength);
    const DirectoryLookup lookup = [&] { return directory; };

    checkLoad(rest, lookup, separators);
    checkLoad(fileNamePrefix.toString() + rest, lookup, separators);
    checkComposedLoadsBack(rest, lookup, separators);
    return 0;
}
