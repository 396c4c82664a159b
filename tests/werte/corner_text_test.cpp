// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/corner_text.h"

#include "werte/werte_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Readable {
    const char *name;
    std::string text;
    std::vector<Corner> corners;
    std::vector<int> lines;
};

class ReadableText : public testing::TestWithParam<Readable>
{
};

std::vector<int> linesOf(const CornerInput &input)
{
    std::vector<int> lines;
    for (std::size_t k = 0; k < input.lines.size(); ++k)
        lines.push_back(input.lines[k]);
    return lines;
}

TEST_P(ReadableText, GivesItsCornersAndTheirLines)
{
    const CornerInput input = readCorners(GetParam().text);
    EXPECT_EQ(input.corners, GetParam().corners);
    EXPECT_EQ(linesOf(input), GetParam().lines);
}

const std::vector<Corner> kTriangle{{0, 0}, {1.5, 0}, {0, 2.25}};

INSTANTIATE_TEST_SUITE_P(
    Table, ReadableText,
    testing::Values(
        Readable{"blanks", "0 0\n1.5 0\n0 2.25\n", kTriangle, {1, 2, 3}},
        Readable{"tabs", "0\t0\n1.5\t0\n0\t2.25\n", kTriangle, {1, 2, 3}},
        Readable{"semicolons_and_commas", "0;0\n1,5;0\n0;2,25\n", kTriangle, {1, 2, 3}},
        Readable{"blanks_around_a_semicolon", "0 ; 0\n1,5 ;0\n0;  2,25\n", kTriangle, {1, 2, 3}},
        Readable{
            "comma_in_one_column_point_in_the_other", "0 0\n1,5 0\n0 2.25\n", kTriangle, {1, 2, 3}},
        Readable{"runs_of_blanks_and_tabs",
                 "  0 \t 0  \n1.5    0\n\t0\t\t2.25\t\n",
                 kTriangle,
                 {1, 2, 3}},
        Readable{"comments_and_empty_lines",
                 "# y z\n\n0 0\n   \n  # half way\n1.5 0\n\n0 2.25",
                 kTriangle,
                 {3, 6, 8}},
        Readable{"windows_line_ends", "0;0\r\n1,5;0\r\n\r\n0;2,25\r\n", kTriangle, {1, 2, 4}},
        Readable{"byte_order_mark",
                 "\xEF\xBB\xBF"
                 "0;0\n1,5;0\n0;2,25\n",
                 kTriangle,
                 {1, 2, 3}},
        Readable{"exponents_and_signs", "-1e3 +2.5E-1\n.5 5.\n", {{-1000, 0.25}, {0.5, 5}}, {1, 2}},
        Readable{"nothing", "", {}, {}}, Readable{"only_comments", "# nothing here\n\n", {}, {}}),
    [](const testing::TestParamInfo<Readable> &info) { return info.param.name; });

struct Unreadable {
    const char *name;
    std::string text;
    std::string reason;
    int line;
    int column;
};

class UnreadableText : public testing::TestWithParam<Unreadable>
{
};

TEST_P(UnreadableText, SaysWhereAndWhy)
{
    const Unreadable &u = GetParam();
    try {
        readCorners(u.text);
        FAIL() << "no error for " << u.text;
    } catch (const WerteError &error) {
        EXPECT_EQ(error.what(), u.reason);
        EXPECT_EQ(error.line(), u.line);
        EXPECT_EQ(error.column(), u.column);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableText,
    testing::Values(
        Unreadable{"letter", "0 0\n1 x\n", "'x' is not a number", 2, 3},
        Unreadable{"two_decimal_signs", "0 0\n\n1,5.5 2\n", "'1,5.5' is not a number", 3, 1},
        Unreadable{"second_column", "0 0\n1 2,5e\n", "'2,5e' is not a number", 2, 3},
        Unreadable{"words_for_numbers", "inf 0\n", "'inf' is not a number", 1, 1},
        Unreadable{"comma_between_the_numbers", "1,2,3\n", "'1,2,3' is not a number", 1, 1},
        Unreadable{"after_leading_blanks", "   0   zwei\n", "'zwei' is not a number", 1, 8},
        Unreadable{"beyond_the_double_range", "1e999 0\n", "'1e999' is out of range", 1, 1},
        Unreadable{"negative_beyond_the_range", "0;-2e400\n", "'-2e400' is out of range", 1, 3},
        Unreadable{"empty_field", "1;;2\n", "a number is missing", 1, 3},
        Unreadable{"trailing_semicolon", "1;2;\n", "a number is missing", 1, 5},
        Unreadable{"leading_semicolon", ";1;2\n", "a number is missing", 1, 1},
        Unreadable{"one_number", "0 0\n5\n", "only one number; a corner needs y and z", 2, 0},
        Unreadable{"three_numbers", "1 2 3\n",
                   "'3' is one number too many; a corner has only y and z", 1, 5},
        Unreadable{"four_numbers", "1;2;3;4\n",
                   "'3' is one number too many; a corner has only y and z", 1, 5},
        Unreadable{"comment_after_a_corner", "1 2 # top\n",
                   "'#' is one number too many; a corner has only y and z", 1, 5}),
    [](const testing::TestParamInfo<Unreadable> &info) { return info.param.name; });

TEST(CornerText, ReadsTheCorrectlyRoundedDouble)
{
    // The shared conversion reads the decimal exactly once; 0,1 is the double nearest to it.
    const CornerInput input = readCorners("0,1 0.30000000000000004\n");
    ASSERT_EQ(input.corners.size(), 1u);
    EXPECT_EQ(input.corners[0].y, 0.1);
    EXPECT_EQ(input.corners[0].z, 0.1 + 0.2);
}

} // namespace

// A text of more than a megabyte is read in pieces side by side: the corners and their
// lines must come out as from one reader, and the first error in the text must win.
class LargeText : public testing::Test
{
protected:
    // Corner k is (k, k / 4), on line 1 + k + k / 1000, since every thousandth corner has a
    // comment line before it.
    static std::string text(int corners)
    {
        std::string text;
        for (int k = 0; k < corners; ++k) {
            if (k % 1000 == 0)
                text += "# block " + std::to_string(k / 1000) + "\n";
            text += std::to_string(k) + ";" + std::to_string(k / 4) + "," +
                    std::to_string(k % 4 * 25) + "\n";
        }
        return text;
    }
    static int lineOf(int k) { return 1 + k + k / 1000 + 1; }
    static std::string withFault(std::string text, int k, const std::string &fault)
    {
        // Built step by step: GCC 12 at -O3 warns falsely (-Wrestrict) about "\n" + string.
        std::string corner = "\n";
        corner += std::to_string(k);
        corner += ';';
        const auto at = text.find(corner);
        return text.replace(at + 1, corner.size() - 1, fault + ";");
    }
};

TEST_F(LargeText, ReadsLikeOneReader)
{
    constexpr int kCorners = 150'000;
    const std::string all = text(kCorners);
    ASSERT_GT(all.size(), 2u << 20);
    const CornerInput input = readCorners(all);
    ASSERT_EQ(input.corners.size(), std::size_t{kCorners});
    for (int k = 0; k < kCorners; ++k) {
        ASSERT_EQ(input.corners[k], (Corner{double(k), k / 4 + (k % 4) * 0.25})) << k;
        ASSERT_EQ(input.lines[k], lineOf(k)) << k;
    }
}

TEST_F(LargeText, FirstErrorInTheTextWins)
{
    constexpr int kCorners = 150'000;
    const std::string faulty = withFault(withFault(text(kCorners), 140'000, "x"), 90'001, "y");
    try {
        readCorners(faulty);
        FAIL() << "accepted";
    } catch (const WerteError &error) {
        EXPECT_STREQ(error.what(), "'y' is not a number");
        EXPECT_EQ(error.line(), lineOf(90'001));
        EXPECT_EQ(error.column(), 1);
    }
}
