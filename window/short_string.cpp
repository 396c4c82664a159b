// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/short_string.h"

namespace
{

// Continuation bytes of UTF-8 are 10xxxxxx; every other byte starts a character.
bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

} // namespace

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char byte : text)
        count += startsCharacter(byte) ? 1 : 0;
    return count;
}

ShortString &ShortString::append(std::string_view text)
{
    // This is a byte offset, while length_ counts characters. With length_ at 254, appending "äb"
    // takes both bytes of "ä", which brings length_ to 255, and stops at "b". Continuation bytes
    // pass without a test, so the cut falls in front of a starting byte.
    std::size_t taken = 0;
    for (; taken < text.size(); ++taken) {
        if (startsCharacter(text[taken])) {
            if (length_ == MaxLength)
                break;
            ++length_;
        }
    }
    text_.append(text.substr(0, taken));
    return *this;
}

ShortString Concat(std::initializer_list<std::string_view> parts)
{
    ShortString result;
    for (std::string_view part : parts)
        result.append(part);
    return result;
}
