// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/text/value_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace
{

// Checks how doubles are turned into text, once for machine-read output and once for a report with
// a chosen decimal separator. Each table row runs through one parameterised test that compares
// both texts and parses the exact one back to the same double.
struct Texts {
    const char *name;
    double value;
    const char *exact;    // csv and json
    const char *readable; // the text report with a decimal comma
};

class ValueTexts : public testing::TestWithParam<Texts>
{
};

TEST_P(ValueTexts, AreTheShortestDigitsThatReadBack)
{
    const Texts &t = GetParam();
    EXPECT_EQ(exactText(t.value), t.exact);
    EXPECT_EQ(readableText(t.value, ','), t.readable);
    // from_chars leaves its target alone on failure, so an unparsable text keeps 0 and fails for
    // every row but zero.
    double back = 0;
    const std::string exact = exactText(t.value);
    std::from_chars(exact.data(), exact.data() + exact.size(), back);
    EXPECT_EQ(back, t.value);
}

// The readable text stays fixed from 1e-5 to 9.5e15 and takes an exponent at 2.5e-6 and 1e16.
// GoogleTest needs unique row names without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueTexts,
    testing::Values(Texts{"zero", 0, "0", "0"}, Texts{"integer", 11250, "11250", "11250"},
                    Texts{"third", 200.0 / 3, "66.66666666666667", "66,66666666666667"},
                    Texts{"tenth", 0.1, "0.1", "0,1"},
                    Texts{"negative", -0.0031249999999999997, "-0.0031249999999999997",
                          "-0,0031249999999999997"},
                    Texts{"seven_digits", 1000005, "1000005", "1000005"},
                    Texts{"large_round", 1e14, "1e+14", "100000000000000"},
                    Texts{"largest_fixed", 9.5e15, "9.5e+15", "9500000000000000"},
                    Texts{"first_exponent", 1e16, "1e+16", "1e+16"},
                    Texts{"smallest_fixed", 1e-5, "1e-05", "0,00001"},
                    Texts{"below_fixed", 2.5e-6, "2.5e-06", "2,5e-06"},
                    Texts{"far_out_moment", 1.0000100000333333e+14, "100001000003333.33",
                          "100001000003333,33"}),
    [](const testing::TestParamInfo<Texts> &info) { return info.param.name; });

// One fixed and one exponent value, since the separator applies to both forms.
TEST(ValueText, ReadableTextUsesTheSeparatorGiven)
{
    EXPECT_EQ(readableText(1.5, '.'), "1.5");
    EXPECT_EQ(readableText(2.5e-6, '.'), "2.5e-06");
}

TEST(ValueText, PointsAreWrittenWithAPointAndAComma)
{
    EXPECT_EQ(pointText({1.8, -2}), "(1.8, -2)");
}

} // namespace
