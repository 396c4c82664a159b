// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/machine_fields.h"

#include <cstdio>

// Turns names into quoted json strings or csv fields, byte by byte, so that UTF-8 text passes
// through unchanged.
std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    // Without the cast below, a UTF-8 byte would be negative where char is signed and be escaped
    // as a control byte.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// A quote inside a quoted field is doubled: a"b becomes "a""b".
std::string csvField(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}
