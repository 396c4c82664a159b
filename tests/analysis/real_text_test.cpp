// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/real_text.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

// Expected value of the rows whose text lies beyond the double range. The same mark serves both
// readings: parseReal has to return it, while parseFiniteReal has to throw for that row.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// One row drives two tests, so value is what parseReal must give and also decides whether
// parseFiniteReal may accept the text. The name becomes part of the test's name: googletest wants
// it unique within the table and made of letters, digits and underscores.
struct Accepted {
    const char *name;
    char separator;
    std::string text;
    double value; // the compiler's own correctly rounded reading of the same decimal
};

// Empty on purpose: a fixture of its own lets both readings run over the same table, so a new row
// is checked against parseReal and parseFiniteReal at once.
class AcceptedText : public testing::TestWithParam<Accepted>
{
};

TEST_P(AcceptedText, ReadsTheCorrectlyRoundedValue)
{
    const Accepted &row = GetParam();
    const double value = parseReal(row.text, row.separator);
    // Exact equality, not a tolerance: a result one unit in the last place off is a rounding error
    // and must fail.
    EXPECT_EQ(value, row.value) << '"' << row.text << '"';
    // 0.0 == -0.0 holds, so the comparison above cannot tell them apart. The sign bit does: "-0",
    // "-." and "-1e-400" must all keep their minus.
    EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << '"' << row.text << '"';
}

// With ',' as separator a point is read as well ("1.5" gives 1.5 either way); with '.' a comma is
// refused, as the table of rejected texts shows.
const Accepted kAccepted[] = {
    {"integer", '.', "150", 150},
    {"point", '.', "1.5", 1.5},
    {"comma_as_separator", ',', "1,5", 1.5},
    {"point_with_comma_separator", ',', "1.5", 1.5},
    {"leading_blanks", '.', "   2.25", 2.25},
    {"plus", '.', "+7", 7},
    {"minus", '.', "-7.5", -7.5},
    {"blanks_then_sign", ',', "  -0,125", -0.125},
    {"nothing_after_point", '.', "5.", 5},
    {"nothing_after_comma", ',', "5,", 5},
    {"nothing_before_point", '.', ".5", 0.5},
    {"point_alone", '.', ".", 0},
    {"comma_alone", ',', ",", 0},
    {"minus_point_alone", '.', "-.", -0.0},
    {"minus_zero", '.', "-0", -0.0},
    {"exponent", '.', "1e3", 1000},
    {"capital_exponent_negative", '.', "1E-3", 0.001},
    {"exponent_plus", '.', "2.5e+2", 250},
    {"point_then_exponent", '.', "5.e2", 500},
    {"exponent_after_lone_point", '.', ".e7", 0},
    {"exponent_with_comma", ',', "-1,5E1", -15},
    {"leading_zeros", '.', "0000000000000000000000001.5", 1.5},
    {"many_zero_decimals", '.', "0.000000000000000000000000000125", 1.25e-28},
    {"typed_coordinate", '.', "1234.5678", 1234.5678},
    {"tenth", '.', "0.1", 0.1},
    {"zero_with_huge_exponent", '.', "0e999999999999999999999", 0},
    {"more_digits_than_a_double", '.', "123456789012345678901234567890",
     123456789012345678901234567890.0},
    {"long_form_of_a_tenth", '.', "0.1000000000000000055511151231257827", 0.1},
    // 2^53 + 1 lies halfway between two doubles: the even one wins.
    {"halfway_goes_to_even", '.', "9007199254740993", 9007199254740992.0},
    // A digit far beyond the 17th moves it past halfway: a reading that stops early rounds
    // down here.
    {"just_above_halfway", '.', "9007199254740993.0000000000000001", 9007199254740994.0},
    {"largest_double", '.', "1.7976931348623157e308", 1.7976931348623157e308},
    {"above_largest_double", '.', "1.7976931348623159e308", kInf},
    {"overflow", '.', "1e400", kInf},
    {"negative_overflow", '.', "-1e400", -kInf},
    {"huge_exponent", '.', "1e99999999999999999999", kInf},
    {"digits_beyond_the_range", '.', "1" + std::string(309, '0'), kInf},
    {"underflow", '.', "1e-400", 0},
    {"negative_underflow", '.', "-1e-400", -0.0},
    {"subnormal", '.', "1e-320", 1e-320},
    {"smallest_subnormal", '.', "4.9406564584124654e-324", kSmallestSubnormal},
    // Just above half the smallest subnormal: rounds up to it, not to zero.
    {"above_half_smallest_subnormal", '.', "2.4703282292062328e-324", kSmallestSubnormal},
};

// What the window stores: every finite value as parseReal reads it, every text beyond the range
// of a double refused as if it were no number.
TEST_P(AcceptedText, FiniteReadingRefusesOnlyValuesBeyondTheRange)
{
    const Accepted &row = GetParam();
    // Returning and throwing are both valid outcomes here, and the row's value tells which one is
    // due. For "1e400" the value is infinite, so only the catch branch passes; "1e-400" underflows
    // to 0, which is finite, and must return.
    try {
        const double value = parseFiniteReal(row.text, row.separator);
        // Reached only when nothing was thrown, so a row that expects infinity fails here whatever
        // value came back.
        EXPECT_TRUE(std::isfinite(row.value)) << '"' << row.text << "\" read as " << value;
        EXPECT_EQ(value, row.value) << '"' << row.text << '"';
        EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << '"' << row.text << '"';
    } catch (const EConvertError &e) {
        // The opposite case: refusing a text whose value is finite, such as the largest double or
        // a subnormal, fails here.
        EXPECT_TRUE(std::isinf(row.value)) << '"' << row.text << "\" refused";
        EXPECT_EQ(e.Message(), "'" + row.text + "' is not a legal floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, AcceptedText, testing::ValuesIn(kAccepted),
                         [](const auto &info) { return std::string(info.param.name); });

// The message is spelled out in each row instead of being built from the text, so the table shows
// the exact wording, including blanks, tabs and line ends inside the quotes.
struct Rejected {
    const char *name;
    char separator;
    std::string text;
    std::string message;
};

class RejectedText : public testing::TestWithParam<Rejected>
{
};

TEST_P(RejectedText, RaisesConvertErrorWithTheTextAsGiven)
{
    const Rejected &row = GetParam();
    try {
        const double value = parseReal(row.text, row.separator);
        // Non-fatal, and it prints the value, which shows how much of the text was taken: 12 for
        // "12a" would mean that reading stopped at the letter.
        ADD_FAILURE() << '"' << row.text << "\" read as " << value;
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), row.message);
    }
}

// Many rows begin with a valid number ("12a", "1.5.2", "5 "), so a reading must use up the whole
// text. Others are forms that strtod accepts: "0x10", "inf", "nan" and a leading tab. Blanks are
// allowed in front of the sign or number, but nowhere else.
const Rejected kRejected[] = {
    {"empty", '.', "", "'' is not a legal floating point value"},
    {"blank", '.', " ", "' ' is not a legal floating point value"},
    {"blanks", ',', "   ", "'   ' is not a legal floating point value"},
    {"sign_alone", '.', "+", "'+' is not a legal floating point value"},
    {"minus_alone", '.', "-", "'-' is not a legal floating point value"},
    {"blank_after_sign", '.', "- 5", "'- 5' is not a legal floating point value"},
    {"blank_after_plus", '.', "+ 5", "'+ 5' is not a legal floating point value"},
    {"two_signs", '.', "+-5", "'+-5' is not a legal floating point value"},
    {"trailing_blank", '.', "5 ", "'5 ' is not a legal floating point value"},
    {"blanks_kept_in_message", '.', "  5 ", "'  5 ' is not a legal floating point value"},
    {"comma_with_point_separator", '.', "1,5", "'1,5' is not a legal floating point value"},
    {"two_points", '.', "1.5.2", "'1.5.2' is not a legal floating point value"},
    {"comma_then_point", ',', "1,5.2", "'1,5.2' is not a legal floating point value"},
    {"exponent_without_digits", '.', "1e", "'1e' is not a legal floating point value"},
    {"exponent_sign_without_digits", '.', "1e+", "'1e+' is not a legal floating point value"},
    {"capital_exponent_without_digits", ',', "2,5E-",
     "'2,5E-' is not a legal floating point value"},
    {"exponent_without_mantissa", '.', "e5", "'e5' is not a legal floating point value"},
    {"fractional_exponent", '.', "1e5.5", "'1e5.5' is not a legal floating point value"},
    {"word", '.', "abc", "'abc' is not a legal floating point value"},
    {"trailing_letter", '.', "12a", "'12a' is not a legal floating point value"},
    {"hexadecimal", '.', "0x10", "'0x10' is not a legal floating point value"},
    {"infinity_word", '.', "inf", "'inf' is not a legal floating point value"},
    {"nan_word", '.', "nan", "'nan' is not a legal floating point value"},
    {"leading_tab", '.', "\t5", "'\t5' is not a legal floating point value"},
    {"trailing_newline", '.', "5\n", "'5\n' is not a legal floating point value"},
    {"digit_group", '.', "1 000", "'1 000' is not a legal floating point value"},
};

// Same texts and same messages as for parseReal, so a caller can switch between the two readings
// without handling malformed text differently.
TEST_P(RejectedText, FiniteReadingRejectsThemAlike)
{
    const Rejected &row = GetParam();
    try {
        const double value = parseFiniteReal(row.text, row.separator);
        ADD_FAILURE() << '"' << row.text << "\" read as " << value;
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RejectedText, testing::ValuesIn(kRejected),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RealText, MessageKeepsAFullLengthItem)
{
    const std::string item(255, '9');
    // The final letter alone makes the text invalid: 255 nines are just under 1e255 and well
    // within range. The text is 256 characters long, and the message must quote it uncut.
    const std::string text = item + "x";
    try {
        parseReal(text, '.');
        FAIL() << "accepted";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "'" + text + "' is not a legal floating point value");
    }
}

TEST(RealText, LongItemReadsAllItsDigits)
{
    // 255 characters: the digits beyond any fast reading still decide the rounding.
    std::string text = "9007199254740993." + std::string(237, '0') + "1";
    // 17 characters up to the point, 237 zeros and the final digit make 255. If the length were
    // off, the checks below would no longer test a full-length item, so the test stops here.
    ASSERT_EQ(text.size(), 255u);
    // The last digit lifts the number just above the midpoint between ...992 and ...994, so it
    // rounds up.
    EXPECT_EQ(parseReal(text, '.'), 9007199254740994.0);
    // With that one digit cleared the text is an exact tie again and goes to the even neighbour,
    // ...992. The two results differ by the 255th character alone.
    text.back() = '0';
    EXPECT_EQ(parseReal(text, '.'), 9007199254740992.0);
    // Longer than any list item: read all the same.
    const std::string longer = "-9007199254740993," + std::string(400, '0') + "1e0";
    // Sign, comma and exponent must still be recognised around 400 zeros. Being just past the
    // midpoint, the value rounds away from zero, to -...994.
    EXPECT_EQ(parseReal(longer, ','), -9007199254740994.0);
}

} // namespace
