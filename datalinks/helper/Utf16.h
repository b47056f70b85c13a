/*
 * Turns a counted run of UTF-16 units into UTF-8 in one pass, one code point at a time; the length
 * counts units, not bytes, and a zero unit does not end it.
 */
#pragma once

#include <sql.h>

#include <string>

// UTF-16 from the driver as UTF-8; an unpaired surrogate is written as it is, as the driver gave it.
inline std::string utf16ToUtf8(const SQLWCHAR *in, std::size_t length)
{
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        char32_t cp = in[i];
        // The bound on i + 1 is tested before the next unit is read. D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600, written as F0 9F 98 80.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
