#pragma once

#include <string>

// The named fields that follow an answer's first part, after a NUL: "name=value\n" each, the
// value escaped so that no field can end early or make up another one, whatever the driver or
// the server put in it: a backslash, a line break, a carriage return and a NUL become "\\",
// "\n", "\r" and "\0". Names are ours and plain. ConnectionTest.cpp reads them back.
inline void appendField(std::string *answer, const char *name, const std::string &value)
{
    *answer += name;
    *answer += '=';
    for (const char c : value) {
        switch (c) {
        case '\\': *answer += "\\\\"; break;
        case '\n': *answer += "\\n"; break;
        case '\r': *answer += "\\r"; break;
        case '\0': *answer += "\\0"; break;
        default: *answer += c;
        }
    }
    *answer += '\n';
}
