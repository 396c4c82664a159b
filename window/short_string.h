// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// A text the program builds itself, at most 255 characters long: appending beyond that keeps the
// first 255 characters and drops the rest without an error.
//
// The texts are UTF-8, and the bound counts characters (code points), not bytes: a caption such
// as "α=" or a heading with "ß" holds as many characters as it shows, and a cut never splits a
// character's bytes. Counting bytes would both shorten texts with umlauts and could leave half a
// character at the end.
class ShortString
{
public:
    static constexpr std::size_t MaxLength = 255;

    ShortString() = default;
    explicit ShortString(std::string_view text) { append(text); }

    ShortString &append(std::string_view text);
    ShortString &operator+=(std::string_view text) { return append(text); }

    const std::string &str() const { return text_; }
    operator std::string_view() const { return text_; }
    // In characters.
    std::size_t length() const { return length_; }

private:
    std::string text_;
    std::size_t length_ = 0;
};

// One short-string concatenation of `parts` in order.
ShortString Concat(std::initializer_list<std::string_view> parts);

// The number of characters (code points) of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);
