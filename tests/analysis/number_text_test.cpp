// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

struct Shown {
    const char *name;
    double value;
    const char *withPoint;
    const char *withComma;
};

class NumberText : public testing::TestWithParam<Shown>
{
};

TEST_P(NumberText, ShowsTheValueWithEitherSeparator)
{
    const Shown &row = GetParam();
    EXPECT_EQ(numberText(row.value, '.'), row.withPoint);
    EXPECT_EQ(numberText(row.value, ','), row.withComma);
}

// Where a text shows more digits than were typed, it is the exact binary value of the double
// rounded by hand (Python's decimal module on Fraction(value)) to the digits the form keeps.
const Shown kShown[] = {
    // The examples every label is held to.
    {"whole", 11250, "11250", "11250"},
    {"small_whole", 6, "6", "6"},
    {"scale", 0.375, "0.375", "0,375"},
    {"two_hundred_thirds", 200.0 / 3, "66.6666666666666714", "66,6666666666666714"},
    {"fifteen_hundredths", 0.15, "0.149999999999999994", "0,149999999999999994"},
    {"half_thousandth", 0.0005, "0.0005", "0,0005"},
    {"two_millionths", 2e-6, "2.00000000000000E-6", "2,00000000000000E-6"},
    {"ten_to_minus_ten", 1e-10, "1.00000000000000E-10", "1,00000000000000E-10"},
    {"fifteen_digits", 123456789012345, "123456789012345", "123456789012345"},
    {"negative_fourteen_digits", -12345678901234, "-12345678901234", "-12345678901234"},
    {"sixteen_and_a_half_digits", 1.5e16, "1.50000000000000E+16", "1,50000000000000E+16"},
    {"negative_fifteen_digits", -2e14, "-2.00000000000000E+14", "-2,00000000000000E+14"},

    // The special values.
    {"zero", 0.0, "0", "0"},
    {"negative_zero", -0.0, "0", "0"},
    {"infinity", std::numeric_limits<double>::infinity(), "INF", "INF"},
    {"negative_infinity", -std::numeric_limits<double>::infinity(), "-INF", "-INF"},
    {"not_a_number", std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},

    // The switch at 0.00001: the double nearest to it lies above it and stays fixed.
    {"hundred_thousandth", 1e-5, "0.00001", "0,00001"},
    {"just_above_hundred_thousandth", 1.0000000000000003e-5, "0.00001", "0,00001"},
    {"just_below_hundred_thousandth", 9.999999999999999e-6, "1.00000000000000E-5",
     "1,00000000000000E-5"},
    {"negative_below_hundred_thousandth", -2.5e-7, "-2.50000000000000E-7", "-2,50000000000000E-7"},
    {"binary_fraction_keeps_zeros", 0x1p-20, "9.53674316406250E-7", "9,53674316406250E-7"},
    {"smallest_subnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324",
     "4,94065645841247E-324"},

    // Below 0.1 the 18 decimals are the tighter limit (18 significant digits would show
    // 0.0999999999999999917 and 0.00333333333333333322).
    {"tenth", 0.1, "0.100000000000000006", "0,100000000000000006"},
    {"just_below_tenth", 0.09999999999999999, "0.099999999999999992", "0,099999999999999992"},
    {"three_hundredths_and_a_third", 1.0 / 3 / 100, "0.003333333333333333", "0,003333333333333333"},
    {"fifteen_decimals_left", 0.00012345678901234567, "0.000123456789012346",
     "0,000123456789012346"},
    // The 18th decimal rounds up into a carry through every 9.
    {"carry_to_thousandth", 0.0009999999999999998, "0.001", "0,001"},

    // Eighteen significant digits from 0.1 on.
    {"third", 1.0 / 3, "0.333333333333333315", "0,333333333333333315"},
    {"negative_two_thirds", -2.0 / 3, "-0.66666666666666663", "-0,66666666666666663"},
    {"just_below_one", 0.9999999999999999, "0.999999999999999889", "0,999999999999999889"},
    {"typed_decimal", 1.05, "1.05000000000000004", "1,05000000000000004"},
    {"eight_integer_digits", 12345678.9, "12345678.9000000004", "12345678,9000000004"},
    {"negative_half", -0.5, "-0.5", "-0,5"},

    // The switch to the exponent form at more than 15 characters before the point.
    {"fifteen_digits_with_fraction", 123456789012345.6, "123456789012345.594",
     "123456789012345,594"},
    {"largest_below_ten_to_fifteen", 999999999999999.9, "999999999999999.875",
     "999999999999999,875"},
    {"ten_to_fifteen", 1e15, "1.00000000000000E+15", "1,00000000000000E+15"},
    {"sixteen_digits", 1234567890123456, "1.23456789012346E+15", "1,23456789012346E+15"},
    {"negative_fourteen_digits_with_fraction", -99999999999999.99, "-99999999999999.9844",
     "-99999999999999,9844"},
    {"negative_ten_to_fourteen", -1e14, "-1.00000000000000E+14", "-1,00000000000000E+14"},
    {"negative_fifteen_digits_exactly", -123456789012345, "-1.23456789012345E+14",
     "-1,23456789012345E+14"},
    // Fifteen digits round up into a carry to the next power of ten.
    {"carry_to_ten_to_twenty_three", 9.999999999999999e22, "1.00000000000000E+23",
     "1,00000000000000E+23"},
    {"largest_double", std::numeric_limits<double>::max(), "1.79769313486232E+308",
     "1,79769313486232E+308"},
    {"negative_largest_double", -std::numeric_limits<double>::max(), "-1.79769313486232E+308",
     "-1,79769313486232E+308"},
};

INSTANTIATE_TEST_SUITE_P(Values, NumberText, testing::ValuesIn(kShown),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NumberText, CornerCountsAreWholeNumbers)
{
    for (int count : {1, 6, 256, 257, 65535, 65536})
        EXPECT_EQ(numberText(count, ','), std::to_string(count));
}

TEST(NumberText, ShowsWhateverSeparatorItIsGiven)
{
    // Any character given is the one shown: nothing falls back to '.' or to a global setting.
    EXPECT_EQ(numberText(0.375, '\''), "0'375");
    EXPECT_EQ(numberText(2e-6, ';'), "2;00000000000000E-6");
}

} // namespace
