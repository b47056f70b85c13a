#pragma once

#include <QString>

#include <optional>

class QIODevice;

// What the headless commands read from standard input: a password for test, a connection string
// for convert. What is read is taken whole or refused, never changed: a NUL would end the text
// early wherever it goes as a C string, a byte that is not UTF-8 would become U+FFFD, and an input
// without end (/dev/zero) would never be done.
namespace cli {

struct InputText
{
    // The text; nothing when it was refused, and error says why (never quoting the input).
    std::optional<QString> text;
    QString error;
};

// The most a password line or a connection string may hold, in bytes.
inline constexpr qsizetype longestInputLine = 64 * 1024;
inline constexpr qsizetype longestInputText = 1024 * 1024;

// The single line of the input, without its line end (LF or CR LF). Refused when the input is
// not open (the program started with its standard input closed), holds nothing, holds a NUL or
// bytes that are not UTF-8, reaches maxBytes without a line end, or has anything but line ends
// after the line. On a terminal the line as typed is taken, without waiting for an end of input.
// Reads one byte at a time, so that a terminal's line is taken when it is typed.
InputText readSingleLine(QIODevice &in, qsizetype maxBytes = longestInputLine);

// The whole input as text, at most maxBytes, with one line end at its end removed. Refused as
// readSingleLine refuses, but for more lines, which a text may hold.
InputText readWholeInput(QIODevice &in, qsizetype maxBytes = longestInputText);

} // namespace cli
