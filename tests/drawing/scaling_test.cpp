// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/scaling.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Scaled {
    const char *name;
    double c;
    double MS;
    Extended corner;   // halves to even
    Extended centroid; // halves away from zero
};

class Scaling : public testing::TestWithParam<Scaled>
{
};

TEST_P(Scaling, PlacesCornersAndCentroidsByTheirRounding)
{
    const Scaled &row = GetParam();
    const std::optional<Extended> corner = cornerPosition(row.c, row.MS);
    const std::optional<Extended> centroid = centroidPosition(row.c, row.MS);
    ASSERT_TRUE(corner.has_value());
    ASSERT_TRUE(centroid.has_value());
    EXPECT_EQ(*corner, row.corner);
    EXPECT_EQ(*centroid, row.centroid);
}

const Scaled kScaled[] = {
    {"square_corner", 10, 0.025, 400, 400},
    {"square_centroid", 5, 0.025, 200, 200},
    // The design hexagon at MS = 0.375 and its centroid as the core computes it.
    {"hexagon_hundred", 100, 0.375, 267, 267},
    {"hexagon_fifty", 50, 0.375, 133, 133},
    {"hexagon_ys", 200.0 / 3, 0.375, 178, 178},
    {"hexagon_zs", 1600.0 / 27, 0.375, 158, 158},
    {"two_and_a_half", 2.5, 1, 2, 3},
    {"three_and_a_half", 3.5, 1, 4, 4},
    {"minus_two_and_a_half", -2.5, 1, -2, -3},
    {"minus_half", -0.5, 1, 0, -1},
    {"half", 0.5, 1, 0, 1},
    // A half far from zero, where adding 0.5 in 64 bits would already round.
    {"large_half", 9007199254740989.0, 2, 4503599627370494, 4503599627370495},
    // The quotient in 80 bits lies just above 274.5; see EightyBitQuotient.
    {"eighty_bit_quotient", 30.195, 0.11, 275, 275},
    // True signed values: nothing wraps modulo 65536 or saturates at 16 or 32 bits.
    {"just_left_of_the_area", -1, 1, -1, -1},
    {"beyond_sixteen_bits", 65535.5, 1, 65536, 65536},
    {"beyond_thirty_two_bits", -3e9, 1, -3e9, -3e9},
    {"far_off", 1e12, 1, 1e12, 1e12},
};

INSTANTIATE_TEST_SUITE_P(Rows, Scaling, testing::ValuesIn(kScaled),
                         [](const auto &info) { return info.param.name; });

TEST(Scaling, EightyBitQuotient)
{
    // The row above tests the 80-bit division only because a 64-bit one rounds the quotient to
    // exactly 274.5, whose even neighbour is 274.
    const double q64 = 30.195 / 0.11;
    EXPECT_EQ(q64, 274.5);
    EXPECT_GT(static_cast<Extended>(30.195) / static_cast<Extended>(0.11), 274.5);
}

TEST(Scaling, KeepsPositionsBeyondEveryIntegerType)
{
    // 1e300 / 1e-300 overflows a double but not the 80-bit quotient.
    const std::optional<Extended> corner = cornerPosition(-1e300, 1e-300);
    const std::optional<Extended> centroid = centroidPosition(1e300, 1e-300);
    ASSERT_TRUE(corner.has_value());
    ASSERT_TRUE(centroid.has_value());
    EXPECT_LT(*corner, -Extended{1e300} * 1e299);
    EXPECT_GT(*centroid, Extended{1e300} * 1e299);
}

struct Unplaced {
    const char *name;
    double c;
    double MS;
};

class NoPosition : public testing::TestWithParam<Unplaced>
{
};

TEST_P(NoPosition, WhenTheQuotientIsNotFinite)
{
    const Unplaced &row = GetParam();
    EXPECT_FALSE(cornerPosition(row.c, row.MS).has_value());
    EXPECT_FALSE(centroidPosition(row.c, row.MS).has_value());
}

const Unplaced kUnplaced[] = {
    {"scale_zero", 5, 0},
    {"negative_over_zero", -5, 0},
    {"zero_over_zero", 0, 0},
    {"not_a_number", kNaN, 1},
    {"infinite_coordinate", kInfinity, 1},
    {"negative_infinite_coordinate", -kInfinity, 0.5},
    {"not_a_number_scale", 1, kNaN},
};

INSTANTIATE_TEST_SUITE_P(Rows, NoPosition, testing::ValuesIn(kUnplaced),
                         [](const auto &info) { return info.param.name; });

// The corner rule stated on the 80-bit quotient, by the library's rounding: halves away from zero,
// then an odd result at an exact half moved back towards zero.
Extended nearestEvenOfQuotient(double c, double MS)
{
    const Extended q = static_cast<Extended>(c) / static_cast<Extended>(MS);
    Extended rounded = extended::round(q);
    if (extended::fabs(q - rounded) == 0.5 && extended::fmod(rounded, 2) != 0)
        rounded -= extended::copysign(1, q);
    return rounded;
}

// The near position is the corner position whenever that lies within the limit, and there is
// none otherwise.
void expectNearAsWide(double c, double MS)
{
    const std::optional<Extended> corner = cornerPosition(c, MS);
    std::int32_t near = -7;
    const bool isNear = nearCornerPosition(c, MS, near);
    const bool within = corner && extended::fabs(*corner) <= kNearPositionLimit;
    EXPECT_EQ(isNear, within) << "c = " << c << ", MS = " << MS;
    if (isNear && within) {
        EXPECT_EQ(static_cast<Extended>(near), *corner) << "c = " << c << ", MS = " << MS;
    }
}

TEST(Scaling, NearPositionsUpToTheLimit)
{
    constexpr double limit = kNearPositionLimit;
    const struct {
        double c;
        double MS;
    } rows[] = {
        {limit, 1},       {-limit, 1},      {limit + 1, 1},    {-limit - 1, 1},
        {limit + 0.5, 1}, {limit + 1.5, 1}, {-limit - 0.5, 1}, {(limit + 0.4) * 0.11, 0.11},
        {30.195, 0.11},   {2.5, 1},         {-2.5, 1},         {1e300, 1e-300},
        {5, 0},           {kNaN, 1},        {kInfinity, 1},    {0, 0},
    };
    for (const auto &row : rows)
        expectNearAsWide(row.c, row.MS);
}

// Quotients next to halves and to whole numbers, a few steps of the coordinate's last bit either
// side, small and large, across 2^31 and 2^52, at scales that make the double quotient round
// differently from the 80-bit one; and in every rounding mode, since the rule is stated on the
// quotient as the division gives it.
TEST(Scaling, CornerRuleHoldsNextToEveryHalf)
{
    const double wholes[] = {0,          1,          2,         3,          274,
                             1048577,    0x1p31 - 1, 0x1p31,    0x1p31 + 1, 0x1p40 + 3,
                             0x1p52 - 2, 0x1p52,     0x1p52 + 2};
    const double scales[] = {1, 0.11, 0.375, 31.25, 0.025, 3e-5, 7.1e3};
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    for (const int mode : modes) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const double whole : wholes)
            for (const double sign : {1.0, -1.0})
                for (const double offset : {0.0, 0.5})
                    for (const double MS : scales) {
                        double c = sign * (whole + offset) * MS;
                        for (int step = 0; step < 3; ++step)
                            c = std::nextafter(c, -kInfinity);
                        for (int step = 0; step < 7; ++step, c = std::nextafter(c, kInfinity)) {
                            const std::optional<Extended> corner = cornerPosition(c, MS);
                            ASSERT_TRUE(corner.has_value());
                            EXPECT_EQ(*corner, nearestEvenOfQuotient(c, MS))
                                << "c = " << c << ", MS = " << MS << ", mode " << mode;
                            expectNearAsWide(c, MS);
                        }
                    }
    }
    std::fesetround(FE_TONEAREST);
}

} // namespace
