// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/info_message.h"

#include "window/short_string.h"

#include <algorithm>

namespace InfoMessage
{
namespace
{

// Builds the five-line information text by walking arrays of pieces, each naming a table entry,
// one of two letters or a separator. The table is a local copy that is used twice: the first array
// is composed from its first filling, then the first 27 entries are overwritten and the second
// array is composed from the result. An index therefore has a meaning only together with its
// filling, and the two compositions must not swap places. The heading constant and a line break
// are joined to them at the end.
constexpr std::string_view firstLetterConstant = "y";
constexpr std::string_view secondLetterConstant = "z";

constexpr std::string_view comma = ", ";
constexpr std::string_view colon = ": ";
constexpr std::string_view semicolon = "; ";
constexpr std::string_view openParen = " (";
constexpr std::string_view closeParen = ")";
constexpr std::string_view fullStop = ".";

// clang-format off
// Entries that no composed part picks are there on purpose: the lines are not held as text.
constexpr CharacterTable firstFilling = {
    "-", "u", "o", "r", "w", " ", "m", "ö", "p", "h", "ü", "f", "ß", "E", "v",
    "n", "s", "k", "l", "e", "ä", "g", "F", "c", "a", "i", "S", "d", "t",
};
constexpr std::array<std::string_view, RefilledEntries> secondFilling = {
    "e", "t", "h", "G", "i", "f", "s", "b", "D", "r", "W", "g", "L", "d",
    "M", "Z", "K", "A", "c", "T", "B", "n", "P", "u", "a", "S", "R",
};
// clang-format on

constexpr Piece at(std::size_t entry)
{
    // The same number yields different characters in the two arrays: entry 23 is "c" in the first
    // filling and "u" in the second.
    return {Piece::Kind::Entry, entry, {}};
}
// The letter pieces hold no text themselves; compose() receives both letters as arguments, and the
// entry 0 set here is not read.
constexpr Piece firstLetter()
{
    return {Piece::Kind::FirstLetter, 0, {}};
}
constexpr Piece secondLetter()
{
    return {Piece::Kind::SecondLetter, 0, {}};
}
constexpr Piece separator(std::string_view text)
{
    // The piece keeps only a view, so the text must outlive it; the constants passed here last for
    // the whole program.
    return {Piece::Kind::Separator, 0, text};
}

// clang-format off
constexpr Piece composedPart1[] = {
    // "Fläche"
    at(22), at(18), at(20), at(23), at(9), at(19),
    separator(comma),
    // "Schwerpunkt des n-Ecks"
    at(26), at(23), at(9), at(4), at(19), at(3), at(8), at(1), at(15), at(17), at(28),
    at(5), at(27), at(19), at(16), at(5), at(15), at(0), at(13), at(23), at(17), at(16),
    separator(LineBreak),
    // "Ecken"
    at(13), at(23), at(17), at(19), at(15),
    separator(colon),
    firstLetter(),
    separator(comma),
    secondLetter(),
    // " links einfügen"
    at(5), at(18), at(25), at(15), at(17), at(16), at(5), at(19), at(25), at(15), at(11),
    at(10), at(21), at(19), at(15),
};

// Read with the second filling these indexes give "Werte: unten; Schnitt: rechts (neu)."; with the
// first they would give other characters.
constexpr Piece composedPart2[] = {
    // "Werte"
    at(10), at(0), at(9), at(1), at(0),
    separator(colon),
    // "unten"
    at(23), at(21), at(1), at(0), at(21),
    separator(semicolon),
    // "Schnitt"
    at(25), at(18), at(2), at(21), at(4), at(1), at(1),
    separator(colon),
    // "rechts"
    at(9), at(0), at(18), at(2), at(1), at(6),
    separator(openParen),
    // "neu"
    at(21), at(0), at(23),
    separator(closeParen),
    separator(fullStop),
};
// clang-format on

ShortString compose(std::span<const Piece> pieces, const CharacterTable &table,
                    std::string_view first, std::string_view second)
{
    ShortString part;
    // Pieces are appended strictly in array order. The indexes 22, 18, 20, 23, 9, 19 at the head
    // of the first part give F, l, ä, c, h, e.
    for (const Piece &piece : pieces) {
        switch (piece.kind) {
        case Piece::Kind::Entry:
            // The index is not range-checked, so every entry in the arrays must stay below
            // TableSize; the highest one used is 28.
            part += table[piece.entry];
            break;
        case Piece::Kind::FirstLetter:
            part += first;
            break;
        case Piece::Kind::SecondLetter:
            part += second;
            break;
        case Piece::Kind::Separator:
            part += piece.separator;
            break;
        }
    }
    return part;
}

} // namespace

const CharacterTable &FirstFilling()
{
    return firstFilling;
}

const std::array<std::string_view, RefilledEntries> &SecondFilling()
{
    return secondFilling;
}

std::string_view FirstLetter()
{
    return firstLetterConstant;
}

std::string_view SecondLetter()
{
    return secondLetterConstant;
}

std::span<const Piece> ComposedPart1()
{
    return composedPart1;
}

std::span<const Piece> ComposedPart2()
{
    return composedPart2;
}

} // namespace InfoMessage

std::string InfoMessageText()
{
    using namespace InfoMessage;
    const std::string first(FirstLetter());
    const std::string second(SecondLetter());

    // This is a copy, so the refill below leaves the shared constant untouched and the next call
    // starts from the first filling again.
    CharacterTable table = FirstFilling();
    const ShortString part1 = compose(ComposedPart1(), table, first, second);

    // The last two entries keep their first characters.
    std::copy(SecondFilling().begin(), SecondFilling().end(), table.begin());
    // Entries 27 and 28 still hold "d" and "t" here, though this part uses neither; its "t" comes
    // from the refilled entry 1.
    const ShortString part2 = compose(ComposedPart2(), table, first, second);

    // The heading already ends in a line break, so one is needed only between the two composed
    // parts.
    return Concat({Heading, part1, LineBreak, part2}).str();
}
