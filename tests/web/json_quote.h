#pragma once

// A text as a JSON string: quotes and backslashes escaped, control
// characters as \u escapes, everything else (UTF-8 included) as it is.

#include <cstdio>
#include <string>
#include <string_view>

inline std::string jsonQuoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}
