// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/corner_columns.h"

#include "analysis/real_text.h"
#include "base/exceptions.h"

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

// The rule the columns must keep: the list's text, then its value.
Outcome uncached(const TStrings &items, int index, char separator)
{
    return outcomeOf([&] { return parseFiniteReal(items.Get(index), separator); });
}

// Every read through the columns, the first that parses and the repeated ones that do not, gives
// what the uncached rule gives, bit for bit, or the same error, in either column.
TEST(CornerColumns, EveryReadGivesTheValueOrErrorOfTheText)
{
    // clang-format off
    const struct {
        const char *text;
        char separator;
        int index;
    } rows[] = {
        {"1234.5678",           '.',  0},
        {"  -0",                '.',  0}, // the sign of zero is kept
        {"-.",                  '.',  0},
        {"66.6666666666666714", '.',  0},
        {"1e400",               '.',  0},
        {"-1e-400",             '.',  0},
        {"1,5",                 ',',  0},
        {"1.5",                 ',',  0},
        {"1,5",                 '.',  0},
        {"abc",                 '.',  0},
        {"",                    '.',  0},
        {" ",                   '.',  0},
        {"5 ",                  '.',  0},
        {"1e",                  '.',  0},
        {"7",                   '.',  1}, // past the end
        {"7",                   '.', -1}, // before the start
    };
    // clang-format on
    for (const auto &row : rows) {
        const TStringList items{row.text};
        const TStringList other{"0"};
        const Outcome expected = uncached(items, row.index, row.separator);
        CornerColumns asY(items, other, row.separator);
        CornerColumns asZ(other, items, row.separator);
        for (const char *read : {"first", "second", "third"}) {
            EXPECT_EQ(outcomeOf([&] { return asY.y(row.index); }), expected)
                << row.text << " " << read;
            EXPECT_EQ(outcomeOf([&] { return asZ.z(row.index); }), expected)
                << row.text << " " << read;
        }
    }
}

// An item forgotten after its text changed is read again; the others keep what was read, also
// a failure.
TEST(CornerColumns, ForgottenItemsAreReadAgain)
{
    // clang-format off
    const struct {
        const char *name;
        const char *newText;
        Outcome outcome;
    } rows[] = {
        {"number",     "3.75", {std::bit_cast<std::uint64_t>(3.75), {}}},
        {"word",       "abc",  {std::nullopt, "'abc' is not a legal floating point value"}},
        {"entry_line", "",     {std::nullopt, "'' is not a legal floating point value"}},
    };
    // clang-format on
    for (const auto &row : rows) {
        TStringList y{"1", "2", "x"};
        TStringList z{"4", "5", "6"};
        CornerColumns corners(y, z, '.');
        ASSERT_EQ(corners.y(1), 2);
        ASSERT_THROW(corners.y(2), EConvertError);
        y.Put(1, row.newText);
        y.Put(2, "9");
        z.Put(1, "8");
        corners.forgetY(1, 1);
        corners.forgetZ(0, 1);
        EXPECT_EQ(outcomeOf([&] { return corners.y(1); }), row.outcome) << row.name;
        EXPECT_EQ(outcomeOf([&] { return corners.y(1); }), row.outcome) << row.name << " again";
        EXPECT_EQ(corners.y(0), 1) << row.name;
        EXPECT_EQ(outcomeOf([&] { return corners.y(2); }).error,
                  "'x' is not a legal floating point value")
            << row.name;
        EXPECT_EQ(corners.z(1), 8) << row.name;
    }
}

// The columns count what the lists hold now; a list that has grown since is read past the
// columns' places by the uncached rule.
TEST(CornerColumns, CountsAndItemsBeyondThePlaces)
{
    TStringList y{"1"};
    const TStringList z{"4", "5"};
    CornerColumns corners(y, z, '.');
    EXPECT_EQ(corners.countY(), 1);
    EXPECT_EQ(corners.countZ(), 2);
    y.Add("2,5");
    EXPECT_EQ(corners.countY(), 2);
    EXPECT_EQ(outcomeOf([&] { return corners.y(1); }).error,
              "'2,5' is not a legal floating point value");
    EXPECT_EQ(corners.separator(), '.');
}

} // namespace
