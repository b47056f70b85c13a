// The editor's load and compose rules. The first byte chooses the separator set (bit 0: the
// Windows set "\:" rather than "/") and the text encoding (bit 1: UTF-16LE); the second byte is
// the length of the data-link directory, taken from the front of the text; the rest is both the
// initial string and the data-link file field.
//
// Properties, with D the data-link directory and s its first separator. They are checked against
// a model written here from the rules, never with the editor's own helpers or constants, so that
// a fault in those cannot hide itself:
// - A text that does not start with "FILE NAME=" (upper case, at the first character) loads,
//   unchanged, into the edit box, and composing gives it back.
// - A file-name form checks UseDataLinkFile and shows its path cut to 260 code units (259 where
//   the cut would split a surrogate pair), as a bare name when its directory part is D + s; the
//   shown text is never longer than 260 code units.
// - A file-name form whose path fits, has a directory part and a non-empty bare name composes
//   back unchanged.
// - Composing a non-empty field F gives "FILE NAME=" and F, with D + s before a bare name;
//   loading that again shows F (or its bare name, when F lies in D), and composing again gives
//   the same string. An empty field composes to an empty string.

#include "FuzzSupport.h"

#include "ConnEditRules.h"

namespace {

const QString prefix = QStringLiteral("FILE NAME=");
constexpr qsizetype limit = 260;

// Up to and including the last separator; empty when there is none.
QString directoryOf(const QString &path, QStringView separators)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (separators.contains(path.at(i)))
            return path.left(i + 1);
    }
    return {};
}

QString cutToLimit(const QString &path)
{
    if (path.size() <= limit)
        return path;
    const bool splitsPair = path.at(limit - 1).isHighSurrogate() && path.at(limit).isLowSurrogate();
    return path.left(splitsPair ? limit - 1 : limit);
}

// What loading a file-name form with this path shows.
QString shownFor(const QString &path, const QString &directory, QStringView separators)
{
    const QString cut = cutToLimit(path);
    const QString folder = directoryOf(cut, separators);
    return folder == directory + separators.front() ? cut.mid(folder.size()) : cut;
}

void checkLoad(const QString &initial, const DirectoryLookup &lookup, QStringView separators)
{
    const EditorState loaded = loadConnectionString(initial, lookup, separators);
    if (!initial.startsWith(prefix, Qt::CaseSensitive)) {
        FUZZ_CHECK(!loaded.useDataLinkFile && loaded.dataLinkFile.isEmpty() && loaded.connectionString == initial);
        FUZZ_CHECK(composeConnectionString(loaded, lookup, separators) == initial);
        return;
    }
    const QString path = initial.mid(prefix.size());
    FUZZ_CHECK(loaded.useDataLinkFile && loaded.connectionString.isEmpty());
    FUZZ_CHECK(loaded.dataLinkFile.size() <= limit);
    FUZZ_CHECK(loaded.dataLinkFile == shownFor(path, lookup(), separators));
    const bool fits = path.size() <= limit;
    if (fits && !directoryOf(path, separators).isEmpty() && !loaded.dataLinkFile.isEmpty())
        FUZZ_CHECK(composeConnectionString(loaded, lookup, separators) == initial);
}

void checkComposedLoadsBack(const QString &field, const DirectoryLookup &lookup, QStringView separators)
{
    const QString composed = composeConnectionString({true, field, {}}, lookup, separators);
    if (field.isEmpty()) {
        FUZZ_CHECK(composed.isEmpty());
        return;
    }
    const bool bare = directoryOf(field, separators).isEmpty();
    const QString path = bare ? lookup() + separators.front() + field : field;
    FUZZ_CHECK(composed == prefix + path);
    if (path.size() > limit)
        return;
    const EditorState loaded = loadConnectionString(composed, lookup, separators);
    const QString shown = shownFor(path, lookup(), separators);
    FUZZ_CHECK(loaded == (EditorState{true, shown, QString()}));
    // The field itself, or the bare name of a field in D.
    FUZZ_CHECK(shown == field || (!bare && field.endsWith(shown) && field.size() > shown.size()));
    if (!shown.isEmpty())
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
    checkLoad(prefix + rest, lookup, separators);
    checkComposedLoadsBack(rest, lookup, separators);
    return 0;
}
