// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The information message that "Info" and the start-up show: five lines separated by CR LF, the
// last one without a line break. Lines 1 and 2 are the heading constant. Lines 3 to 5 are
// composed at run time from a table of characters: lines 3 and 4 (what the program computes,
// how the corners are entered) from its first filling, line 5 (where the results appear) from
// its second. Every call starts afresh, so every call returns the same text.
std::string InfoMessageText();

// How the composed lines are made, so that their structure can be checked.
namespace InfoMessage
{

inline constexpr std::string_view Heading = "Velmaro n-Eck\r\nv0.1ß 12/98\r\n";
inline constexpr std::string_view LineBreak = "\r\n";

// 29 entries of one character each (UTF-8); the second filling replaces the first 27.
inline constexpr std::size_t TableSize = 29;
inline constexpr std::size_t RefilledEntries = 27;
using CharacterTable = std::array<std::string_view, TableSize>;

// One piece of a composed part: a table entry, one of the two one-character strings, or a
// separator (punctuation, at most three characters, or the CR LF that splits lines 3 and 4).
struct Piece {
    enum class Kind { Entry, FirstLetter, SecondLetter, Separator };
    Kind kind;
    std::size_t entry;
    std::string_view separator;
};

const CharacterTable &FirstFilling();
const std::array<std::string_view, RefilledEntries> &SecondFilling();
std::string_view FirstLetter();
std::string_view SecondLetter();
// Lines 3 and 4, read from the first filling.
std::span<const Piece> ComposedPart1();
// Line 5, read from the second filling.
std::span<const Piece> ComposedPart2();

} // namespace InfoMessage
