#include "ProgramArguments.h"

#include <QStringDecoder>

namespace cli {

ProgramArguments decodeProgramArguments(int argc, const char *const *argv)
{
    ProgramArguments decoded;
    for (int i = 1; i < argc; ++i) {
        // Stateless, so that a sequence cut off at the end is an error too; a byte-order mark
        // is a character like any other.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString argument = decoder.decode(QByteArrayView(argv[i]));
        if (decoder.hasError())
            return {QStringList(), i};
        decoded.arguments.append(std::move(argument));
    }
    return decoded;
}

} // namespace cli
