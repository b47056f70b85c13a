#include "StandardInput.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QLocale>
#include <QStringDecoder>

#include <unistd.h>

namespace cli {

namespace {
class StandardInput
{
    Q_DECLARE_TR_FUNCTIONS(StandardInput)

public:
    static InputText refused(const QString &why) { return {std::nullopt, why}; }
    static InputText closed() { return refused(tr("Standard input is closed.")); }
    static InputText empty() { return refused(tr("Standard input is empty.")); }
    static InputText nul() { return refused(tr("Standard input holds a NUL character, which cannot be passed on.")); }
    static InputText notUtf8() { return refused(tr("Standard input is not UTF-8 text.")); }
    static InputText moreLines()
    {
        return refused(tr("Standard input holds more than one line; it must hold the one line alone."));
    }
    static InputText lineTooLong(qsizetype maxBytes)
    {
        return refused(
            tr("Standard input has no line end within its first %1 bytes.").arg(QLocale().toString(maxBytes)));
    }
    static InputText tooLong(qsizetype maxBytes)
    {
        return refused(tr("Standard input holds more than %1 bytes.").arg(QLocale().toString(maxBytes)));
    }
};

// A terminal hands over a line when it is typed; its end of input comes only with Ctrl-D.
bool isTerminal(const QIODevice &in)
{
    const auto *file = qobject_cast<const QFileDevice *>(&in);
    return file && file->handle() >= 0 && isatty(file->handle()) == 1;
}

// The bytes as text, or refused: never cut at a NUL, never a byte replaced.
InputText strictText(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return StandardInput::nul();
    // Stateless: a sequence cut off at the end is an error too. A byte-order mark is kept, as
    // every other character is.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return StandardInput::notUtf8();
    return {std::move(text), QString()};
}

// What follows the line may be line ends only: the end of the input must be seen, so that a
// second line is refused rather than dropped unseen.
bool onlyLineEndsFollow(QIODevice &in, qsizetype maxBytes)
{
    char c = 0;
    for (qsizetype read = 0; in.getChar(&c); ++read) {
        if ((c != '\n' && c != '\r') || read >= maxBytes)
            return false;
    }
    return true;
}
} // namespace

InputText readSingleLine(QIODevice &in, qsizetype maxBytes)
{
    if (!in.isReadable())
        return StandardInput::closed();
    QByteArray line;
    // The bytes read go as soon as the answer is made: they may be a password.
    const auto wiped = [&line](InputText answer) {
        line.fill('\0');
        return answer;
    };
    bool ended = false;
    char c = 0;
    while (in.getChar(&c)) {
        if (c == '\n') {
            ended = true;
            break;
        }
        // At once: /dev/zero would otherwise be read up to the bound.
        if (c == '\0')
            return wiped(StandardInput::nul());
        if (line.size() >= maxBytes)
            return wiped(StandardInput::lineTooLong(maxBytes));
        line += c;
    }
    if (!ended && line.isEmpty())
        return StandardInput::empty();
    if (line.endsWith('\r'))
        line.chop(1);
    if (ended && !isTerminal(in) && !onlyLineEndsFollow(in, maxBytes))
        return wiped(StandardInput::moreLines());
    return wiped(strictText(line));
}

InputText readWholeInput(QIODevice &in, qsizetype maxBytes)
{
    if (!in.isReadable())
        return StandardInput::closed();
    QByteArray bytes = in.read(maxBytes + 1);
    const auto wiped = [&bytes](InputText answer) {
        bytes.fill('\0');
        return answer;
    };
    if (bytes.size() > maxBytes)
        return wiped(StandardInput::tooLong(maxBytes));
    if (bytes.isEmpty())
        return StandardInput::empty();
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
    return wiped(strictText(bytes));
}

} // namespace cli
