// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/text/quoted_text.h"

#include <limits>

namespace
{

// The length of the valid UTF-8 sequence at text[i], 0 when the byte starts none.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    std::size_t length = 0;
    // These bounds hold for the second byte only; any later byte may be 0x80 to 0xBF.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they count as invalid.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a lower second byte would be overlong; after 0xF4 a higher one would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and is refused before its missing
    // bytes are read.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned next = byte(i + k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// Expects the nonzero length that sequenceLength gave for the same place.
bool isControl(std::string_view text, std::size_t i, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (length == 1)
        return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F, the C1 controls, some of which terminals take as escapes.
    return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

std::string escaped(std::string_view text, std::size_t longest)
{
    constexpr char kHex[] = "0123456789abcdef";
    std::string result;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Tested only while text remains, so a text of exactly `longest` characters gets no
        // ellipsis.
        if (characters == longest)
            return result + "\u2026";
        const std::size_t length = sequenceLength(text, i);
        if (length == 0 || isControl(text, i, length)) {
            // An invalid byte is escaped alone and reading resumes at the next one: E2 82 41
            // becomes \xe2\x82A. Either way the escapes of one pass count as one character.
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < bytes; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + k]);
                result += "\\x";
                result += kHex[byte >> 4];
                result += kHex[byte & 0xF];
            }
            i += bytes;
        } else {
            result.append(text.substr(i, length));
            i += length;
        }
        ++characters;
    }
    return result;
}

} // namespace

std::string quotedText(std::string_view text)
{
    return '\'' + escaped(text, kQuotedLength) + '\'';
}

// The limit is out of reach, so nothing is cut.
std::string escapedName(std::string_view text)
{
    return escaped(text, std::numeric_limits<std::size_t>::max());
}
