// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/plain_check.h"

#include "section/elastic/section_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

// Pins down how many decimal digits a plain computation loses against an accurate one, first for
// single numbers and then for whole sections. The table calls digitsLost directly. The later tests
// send the same corners through sectionValues and plainValues, join both results in checkRows and
// look at its rows by key. A 10 by 10 square is tried far away and at the origin, so that only its
// position explains the difference.
struct Loss {
    const char *name;
    double plain;
    double accurate;
    double scale;
    double digits;
};

class DigitsLost : public testing::TestWithParam<Loss>
{
};

TEST_P(DigitsLost, CountUlpsInDecimalDigits)
{
    const Loss &l = GetParam();
    EXPECT_NEAR(digitsLost(l.plain, l.accurate, l.scale), l.digits, 1e-9);
}

const double kUlpOfOne = std::ldexp(1.0, -52);

// The loss is the decimal logarithm of the error in ulps of the scale: 1000 ulps give 3. Against a
// scale of 1e13 an error of 1e-3 is 1e-16, less than one ulp, so nothing is lost. Infinity and NaN
// count as a total loss.
INSTANTIATE_TEST_SUITE_P(
    Table, DigitsLost,
    testing::Values(Loss{"same", 5, 5, 5, 0}, Loss{"one_ulp", 1 + kUlpOfOne, 1, 1, 0},
                    Loss{"thousand_ulps", 1 + 1000 * kUlpOfOne, 1, 1, 3},
                    Loss{"measured_against_the_scale", 1e-3, 0, 1e13, 0},
                    Loss{"nothing_left", 2, 1, 1, kAllDigits},
                    Loss{"infinite", std::numeric_limits<double>::infinity(), 1, 1, kAllDigits},
                    Loss{"not_a_number", std::numeric_limits<double>::quiet_NaN(), 1, 1,
                         kAllDigits}),
    [](const testing::TestParamInfo<Loss> &info) { return info.param.name; });

std::vector<Corner> square(double y0, double z0, double side)
{
    return {{y0, z0}, {y0 + side, z0}, {y0 + side, z0 + side}, {y0, z0 + side}};
}

double lostFor(const std::vector<CheckRow> &rows, const std::string &key)
{
    for (const auto &row : rows) {
        if (row.key == key)
            return row.digitsLost;
    }
    // ADD_FAILURE does not return, unlike FAIL, so it can stand in a function with a result; the
    // -1 then fails the callers' comparisons too.
    ADD_FAILURE() << "no row " << key;
    return -1;
}

// About the origin, a 10 by 10 square at (1e6, 1e6) has integral of z^2 near 1e14 and a
// centroidal Iy of 833: the parallel axis theorem in doubles cancels away about 11 digits
// and the rounding of the sums the rest.
TEST(PlainCheck, FarSquareLosesItsMoments)
{
    const auto corners = square(1e6, 1e6, 10);
    const SectionValues accurate = sectionValues(corners);
    const PlainValues plain = plainValues(corners);
    // Whole numbers up to 2^53 are exact in doubles and 1e6 * 1e6 is only 1e12, so the area
    // survives the distance.
    EXPECT_EQ(plain.A, 100);
    EXPECT_EQ(plain.ys, accurate.ys);
    EXPECT_NE(plain.Iy, accurate.Iy);
    const auto rows = checkRows(accurate, plain);
    EXPECT_EQ(lostFor(rows, "A"), 0);
    EXPECT_GT(lostFor(rows, "Iy"), 10);
    EXPECT_GT(lostFor(rows, "Iz"), 10);
    EXPECT_GT(lostFor(rows, "Iyz"), 10);
}

TEST(PlainCheck, SquareAtTheOriginLosesNothing)
{
    const auto corners = square(0, 0, 10);
    const auto rows = checkRows(sectionValues(corners), plainValues(corners));
    // Without this an empty list would pass the loop unseen.
    ASSERT_EQ(rows.size(), 6u);
    for (const auto &row : rows)
        EXPECT_EQ(row.digitsLost, 0) << row.key;
}

TEST(PlainCheck, DirectionOfTheCornersDoesNotMatter)
{
    auto corners = square(3, 4, 2);
    const PlainValues forward = plainValues(corners);
    // Reverses in place, so the forward values have to be computed first.
    std::reverse(corners.begin(), corners.end());
    const PlainValues backward = plainValues(corners);
    EXPECT_EQ(backward.A, forward.A);
    EXPECT_EQ(backward.Iy, forward.Iy);
    // Equal areas could both be negative; this settles the sign.
    EXPECT_GT(backward.A, 0);
}

} // namespace
