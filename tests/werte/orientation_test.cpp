// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/geometry/orientation.h"

#include "exact_rational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

double ulpOf(double x)
{
    return std::nextafter(x, std::numeric_limits<double>::infinity()) - x;
}

int exactSign(const Corner &a, const Corner &b, const Corner &c)
{
    const Dyadic det = (Dyadic(b.y) - Dyadic(a.y)) * (Dyadic(c.z) - Dyadic(a.z)) -
                       (Dyadic(b.z) - Dyadic(a.z)) * (Dyadic(c.y) - Dyadic(a.y));
    return det.isZero() ? 0 : (det.isNegative() ? -1 : 1);
}

struct Turn {
    const char *name;
    Corner a, b, c;
    int side;
};

class ClearTurns : public testing::TestWithParam<Turn>
{
};

TEST_P(ClearTurns, GiveTheirSide)
{
    const Turn &t = GetParam();
    EXPECT_EQ(orientation(t.a, t.b, t.c), t.side);
    // Turning the triangle round keeps the side, mirroring it flips the sign.
    EXPECT_EQ(orientation(t.b, t.c, t.a), t.side);
    EXPECT_EQ(orientation(t.a, t.c, t.b), -t.side);
}

constexpr double kHuge = 1e300;
constexpr double kTiny = 1e-300;
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Table, ClearTurns,
    testing::Values(
        Turn{"left", {0, 0}, {1, 0}, {0, 1}, 1}, Turn{"right", {0, 0}, {0, 1}, {1, 0}, -1},
        Turn{"on_the_line", {0, 0}, {1, 1}, {3, 3}, 0},
        Turn{"repeated_corner", {2, 5}, {2, 5}, {7, 1}, 0},
        // Products beyond the double range, and below it, in the 80-bit exponent.
        Turn{"huge", {-kHuge, -kHuge}, {kHuge, -kHuge}, {0, kHuge}, 1},
        Turn{"tiny", {0, 0}, {kTiny, 0}, {0, kTiny}, 1},
        Turn{"subnormal", {0, 0}, {kSmallest, 0}, {0, kSmallest}, 1},
        // 0.1 + 0.2 != 0.3 in doubles: the three are not on one line exactly.
        Turn{"decimal_rounding", {0, 0}, {0.1, 0.1}, {0.1 + 0.2, 0.3}, -1},
        Turn{"far_collinear", {1e6, 1e6}, {1e6 + 0.5, 1e6 + 0.25}, {1e6 + 2, 1e6 + 1}, 0}),
    [](const testing::TestParamInfo<Turn> &info) { return info.param.name; });

// Points a few ulps off the line through b and c (after Shewchuk's pictures of the naive
// predicate's failures): every answer must be the exact sign.
struct NearLine {
    const char *name;
    Corner base;
    Corner b;
    Corner c;
};

class NearlyCollinear : public testing::TestWithParam<NearLine>
{
};

TEST_P(NearlyCollinear, AgreesWithTheExactSign)
{
    const NearLine &g = GetParam();
    int decided[3] = {0, 0, 0};
    for (int i = 0; i < 48; ++i) {
        for (int j = 0; j < 48; ++j) {
            const Corner a{g.base.y + i * ulpOf(g.base.y), g.base.z + j * ulpOf(g.base.z)};
            const int side = orientation(a, g.b, g.c);
            ASSERT_EQ(side, exactSign(a, g.b, g.c)) << "i=" << i << " j=" << j;
            ++decided[side + 1];
        }
    }
    // The grid straddles the line.
    EXPECT_GT(decided[0], 0);
    EXPECT_GT(decided[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Grids, NearlyCollinear,
                         testing::Values(NearLine{"diagonal", {0.5, 0.5}, {12, 12}, {24, 24}},
                                         NearLine{"far_from_the_origin",
                                                  {1e6 + 0.5, 1e6 + 0.5},
                                                  {1e6 + 12, 1e6 + 12},
                                                  {1e6 + 24, 1e6 + 24}},
                                         // Differences that 64 bits cannot hold: only
                                         // the exact sum decides.
                                         NearLine{"tiny_corner_beside_long_edge",
                                                  {1.37e-12, 1.37e-12},
                                                  {1234567891.0111213, 1234567891.0111213},
                                                  {3.7e9 + 0.123, 3.7e9 + 0.123}},
                                         NearLine{"steep", {0.3, 0.9}, {1.1, 3.3}, {17.0, 51.0}}),
                         [](const testing::TestParamInfo<NearLine> &info) {
                             return info.param.name;
                         });

TEST(OrientationValue, IsTwiceTheSignedArea)
{
    EXPECT_EQ(orientationValue({1, 1}, {4, 1}, {1, 3}), 6);
    EXPECT_EQ(orientationValue({1, 1}, {1, 3}, {4, 1}), -6);
}

} // namespace
