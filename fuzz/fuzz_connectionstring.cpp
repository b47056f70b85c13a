// The connection-string grammar. The first byte chooses the reading (bits 0-1: ODBC, OLE DB,
// either; bit 2: the rest is UTF-16LE rather than UTF-8; bit 3: the rest is a property list, not
// a connection string). Invariants:
// - a refused text gets a reason and a position inside it;
// - a text that parses writes back to a text that parses to the same properties, in the same
//   syntax: parse(write(parse(t))) == parse(t), and detection finds that syntax again unless
//   the text is ambiguous between the two syntaxes (see checkParsedText);
// - a property list, less the keywords its syntax cannot hold (and, for ODBC, less the connect
//   targets the driver manager ignores: the other side of the first of DSN or DRIVER/FILEDSN),
//   survives write and parse unchanged.

#include "FuzzSupport.h"

#include "ConnectionString.h"

using namespace datalinks;

namespace {

ParseResult parseIn(Syntax syntax, QStringView text)
{
    return syntax == Syntax::Odbc ? parseOdbc(text) : parseOleDb(text);
}

void checkParsedText(int reading, const QString &text)
{
    const ParseResult parsed = reading == 0 ? parseOdbc(text) : reading == 1 ? parseOleDb(text) : parseConnectionString(text);
    if (!parsed.ok) {
        FUZZ_CHECK(!parsed.error.isEmpty());
        FUZZ_CHECK(parsed.errorPosition >= 0 && parsed.errorPosition <= text.size());
        FUZZ_CHECK(parsed.properties.isEmpty());
        return;
    }
    FUZZ_CHECK(parsed.error.isEmpty());
    FUZZ_CHECK(parsed.errorPosition == -1);
    for (const Property &p : parsed.properties)
        FUZZ_CHECK(isValidKeyword(p.keyword, parsed.syntax));

    const QString written = write(parsed.properties, parsed.syntax);
    const ParseResult again = parseIn(parsed.syntax, written);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.properties == parsed.properties);
    // Detection reads ODBC first, so an OLE DB text can also be a valid ODBC text without a
    // Provider, when an ODBC brace swallows the Provider pair: "a={;Provider=x}" is a="{" and
    // Provider="x}" in OLE DB but one braced value in ODBC. Such a text is ambiguous in itself.
    // The program's own OLE DB strings put Provider first, and then detection cannot go wrong:
    // the first ODBC pair is Provider too. So the detected round trip is checked for those.
    const bool unambiguous = parsed.syntax == Syntax::Odbc
        || parsed.properties.at(0).keyword.compare(u"Provider", Qt::CaseInsensitive) == 0;
    if (reading == 2 && unambiguous) {
        // What was read with the syntax detected is detected as the same syntax again.
        const ParseResult detected = parseConnectionString(written);
        FUZZ_CHECK(detected.ok);
        FUZZ_CHECK(detected.syntax == parsed.syntax);
        FUZZ_CHECK(detected.properties == parsed.properties);
    }
    // The generic ODBC writer of the connection test quotes exactly as the grammar reads; it
    // leaves out (and reports) only what no driver can receive: NUL and broken UTF-16.
    if (parsed.syntax == Syntax::Odbc) {
        const DriverWriteResult forDriver = writeForDriver(parsed.properties, DriverFamily::Generic);
        PropertyList sendable;
        for (const Property &p : parsed.properties) {
            if (!p.keyword.contains(QChar(0)) && p.keyword.isValidUtf16() && !p.value.contains(QChar(0))
                && p.value.isValidUtf16())
                sendable.set(p.keyword, p.value);
        }
        FUZZ_CHECK(forDriver.warnings.size() == parsed.properties.size() - sendable.size());
        FUZZ_CHECK(forDriver.text == writeOdbc(sendable));
    }
}

// Keywords and values alternate, separated by U+001F (the unit separator).
void checkWrittenList(Syntax syntax, const QString &text)
{
    const QStringList parts = text.split(QChar(0x1F));
    PropertyList list;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (isValidKeyword(parts.at(i), syntax))
            list.set(parts.at(i), parts.at(i + 1));
    }
    if (syntax == Syntax::Odbc) {
        // The ODBC writer leaves out the connect targets that the driver manager would ignore.
        const ConnectTarget used = usedConnectTarget(list);
        FUZZ_CHECK(used.properties.size() + used.warnings.size() == list.size());
        list = used.properties;
    }
    const QString written = write(list, syntax);
    const ParseResult parsed = parseIn(syntax, written);
    FUZZ_CHECK(parsed.ok);
    FUZZ_CHECK(parsed.properties == list);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const QString text = fuzz::textFrom(data + 1, size - 1, (mode & 4) != 0);
    const int reading = (mode & 3) == 3 ? 2 : mode & 3;
    if (mode & 8)
        checkWrittenList(reading == 1 ? Syntax::OleDb : Syntax::Odbc, text);
    else
        checkParsedText(reading, text);
    return 0;
}
