// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/coordinate_read.h"

#include "memoless_list.h"

#include "classlib/base/exceptions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{

// What one read gives: the value's bits, or the error's message.
struct Outcome {
    std::optional<std::uint64_t> bits;
    std::string error;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

std::ostream &operator<<(std::ostream &out, const Outcome &o)
{
    if (o.bits)
        return out << "value " << std::bit_cast<double>(*o.bits);
    return out << "error " << o.error;
}

template <class Read> Outcome outcomeOf(Read read)
{
    try {
        return {std::bit_cast<std::uint64_t>(read()), {}};
    } catch (const Exception &e) {
        return {std::nullopt, e.Message()};
    }
}

Outcome outcomeOf(const TStrings &items, int index, char separator)
{
    return outcomeOf([&] { return readCoordinate(items, index, separator); });
}

Outcome readerOutcome(const TStrings &items, int index, char separator)
{
    const CoordinateReader read(items, separator);
    return outcomeOf([&] { return read(index); });
}

// The first read through a list with memos parses and remembers, the second one comes from the
// memo; both must give what a list without memos gives, bit for bit, or the same error, whether
// read one at a time or by a reader.
TEST(CoordinateRead, SameValueOrErrorWithAndWithoutMemo)
{
    const struct {
        const char *text;
        char separator;
        int index;
    } rows[] = {
        {"1234.5678", '.', 0}, {"  -0", '.', 0}, // the sign of zero is kept
        {"-.", '.', 0},        {"66.6666666666666714", '.', 0},
        {"1e400", '.', 0},     {"-1e-400", '.', 0},
        {"1,5", ',', 0},       {"1.5", ',', 0},
        {"1,5", '.', 0},       {"abc", '.', 0},
        {"", '.', 0},          {" ", '.', 0},
        {"5 ", '.', 0},        {"1e", '.', 0},
        {"7", '.', 1},  // past the end
        {"7", '.', -1}, // before the start
    };
    for (const auto &row : rows) {
        const MemolessList plain({row.text});
        const Outcome expected = outcomeOf(plain, row.index, row.separator);
        EXPECT_EQ(readerOutcome(plain, row.index, row.separator), expected) << row.text;

        const TStringList single{row.text};
        EXPECT_EQ(outcomeOf(single, row.index, row.separator), expected) << row.text;
        EXPECT_EQ(outcomeOf(single, row.index, row.separator), expected) << row.text << " again";

        const TStringList byReader{row.text};
        EXPECT_EQ(readerOutcome(byReader, row.index, row.separator), expected) << row.text;
        EXPECT_EQ(readerOutcome(byReader, row.index, row.separator), expected)
            << row.text << " again";
    }
}

TEST(CoordinateRead, RemembersOnlyWhatItRead)
{
    const TStringList items{"2.5", "abc"};
    readCoordinate(items, 0, '.');
    const TItemMemo memo = *items.Memo(0);
    EXPECT_TRUE(memo.valid);
    EXPECT_EQ(memo.value, 2.5);
    EXPECT_EQ(memo.separator, '.');

    EXPECT_THROW(readCoordinate(items, 1, '.'), EConvertError);
    EXPECT_FALSE(items.Memo(1)->valid);
}

// A memo counts only for the separator it was read with: "1,5" is 1.5 under a comma and an
// error under a point, whatever was read before.
TEST(CoordinateRead, ChangeOfSeparatorReadsTheTextAgain)
{
    const TStringList items{"1,5"};
    EXPECT_EQ(readCoordinate(items, 0, ','), 1.5);
    EXPECT_EQ(outcomeOf(items, 0, '.').error, "'1,5' is not a legal floating point value");
    EXPECT_EQ(readerOutcome(items, 0, '.').error, "'1,5' is not a legal floating point value");
    EXPECT_EQ(CoordinateReader(items, ',')(0), 1.5);
}

// After an item has been read its text changes: the next read sees the new text.
TEST(CoordinateRead, ChangedItemIsReadAgain)
{
    const struct {
        const char *name;
        const char *newText;
        Outcome outcome;
    } rows[] = {
        {"number", "3.75", {std::bit_cast<std::uint64_t>(3.75), {}}},
        {"word", "abc", {std::nullopt, "'abc' is not a legal floating point value"}},
        {"entry_line", "", {std::nullopt, "'' is not a legal floating point value"}},
    };
    for (const auto &row : rows) {
        TStringList items{"1", "2"};
        ASSERT_EQ(readCoordinate(items, 1, '.'), 2);
        items.Put(1, row.newText);
        EXPECT_EQ(outcomeOf(items, 1, '.'), row.outcome) << row.name;
        EXPECT_EQ(outcomeOf(items, 1, '.'), row.outcome) << row.name << " again";
        EXPECT_EQ(readerOutcome(items, 1, '.'), row.outcome) << row.name << " by a reader";
        EXPECT_EQ(readCoordinate(items, 0, '.'), 1) << row.name;
    }
}

// A single read asks the list for the item's text first, so a missing item fails before any
// memo and a list that logs its reads sees every one of them.
TEST(CoordinateRead, EveryReadAsksForTheText)
{
    struct CountingList : TStringList {
        using TStringList::TStringList;
        mutable int gets = 0;
        const std::string &Get(int index) const override
        {
            ++gets;
            return TStringList::Get(index);
        }
    };
    const CountingList items{"4"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readCoordinate(items, 0, '.'), 4);
    EXPECT_EQ(items.gets, 3);
}

} // namespace
