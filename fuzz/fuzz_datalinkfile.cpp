// The .udl reader, on the raw bytes of a file. Invariants:
// - a refused file gets a sentence that names it; an accepted one gets no error;
// - what was read is written back to bytes that read as the same string;
// - the string read is fed to the grammar, as the service does with a data-link file.

#include "FuzzSupport.h"

#include "ConnectionString.h"
#include "DataLinkFile.h"

using namespace datalinks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString fileName = QStringLiteral("/fuzz/input.udl");
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const DataLinkReadResult read = decodeDataLinkFile(bytes, fileName);
    if (!read.ok) {
        FUZZ_CHECK(read.initString.isEmpty());
        FUZZ_CHECK(read.error.contains(fileName));
        return 0;
    }
    FUZZ_CHECK(read.error.isEmpty());
    FUZZ_CHECK(read.initString == read.initString.trimmed());

    const QByteArray encoded = encodeDataLinkFile(read.initString);
    // The encoder adds a fixed frame; a string near the size limit may not fit again.
    if (encoded.size() <= maxDataLinkFileSize) {
        const DataLinkReadResult again = decodeDataLinkFile(encoded, fileName);
        FUZZ_CHECK(again.ok);
        FUZZ_CHECK(again.initString == read.initString);
    }
    const ParseResult parsed = parseConnectionString(read.initString);
    FUZZ_CHECK(parsed.ok == parsed.error.isEmpty());
    return 0;
}
