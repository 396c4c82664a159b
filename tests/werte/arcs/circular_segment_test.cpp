// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/geometry/circular_segment.h"

#include "section/geometry/compensated_sum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The unit segment integrated independently, in slices parallel to the chord: with the
// slice at x = R cos a from the centre (a from 0 to phi), its half width is R sin a, its
// distance from the chord t = R (cos a - cos phi), written as a product so that a flat arc
// keeps its digits, and dx = R sin a da. Simpson's rule on 2^16 intervals of a smooth
// integrand, summed with compensation, leaves an error far below 1e-18 of each integral.
SegmentIntegrals sliced(long double bulge)
{
    const long double phi = 2 * std::atan(bulge);
    const long double R = 1 / (2 * std::sin(phi));
    constexpr int kIntervals = 1 << 16;
    const long double h = phi / kIntervals;
    CompensatedSum area, tMoment, ttMoment, ssMoment;
    for (int k = 0; k <= kIntervals; ++k) {
        const long double a = h * k;
        const long double weight = (k == 0 || k == kIntervals) ? 1 : (k % 2 == 1 ? 4 : 2);
        const long double halfWidth = R * std::sin(a);
        const long double t = 2 * R * std::sin((phi + a) / 2) * std::sin((phi - a) / 2);
        const long double dx = R * std::sin(a); // per unit of a
        area.add(weight * 2 * halfWidth * dx);
        tMoment.add(weight * t * 2 * halfWidth * dx);
        ttMoment.add(weight * t * t * 2 * halfWidth * dx);
        ssMoment.add(weight * 2 * halfWidth * halfWidth * halfWidth / 3 * dx);
    }
    return {area.value() * h / 3, tMoment.value() * h / 3, ssMoment.value() * h / 3,
            ttMoment.value() * h / 3};
}

class UnitSegment : public testing::TestWithParam<double>
{
};

// From an arc one hundred millionth of a turn deep to nearly a full circle, on both sides of
// the change from the series to the closed forms at phi = 1 (bulge tan 1/2 = 0.54630).
TEST_P(UnitSegment, MatchesTheSlicedIntegrals)
{
    const double bulge = GetParam();
    const SegmentIntegrals exact = unitSegment(bulge);
    const SegmentIntegrals slices = sliced(bulge);
    const auto expectClose = [](Extended actual, Extended expected, const char *what) {
        EXPECT_LE(extended::fabs(actual - expected), 1e-17L * extended::fabs(expected))
            << what << ": " << static_cast<double>(actual) << " against "
            << static_cast<double>(expected);
    };
    expectClose(exact.area, slices.area, "area");
    expectClose(exact.t, slices.t, "t");
    expectClose(exact.ss, slices.ss, "ss");
    expectClose(exact.tt, slices.tt, "tt");
    // Only the bulge's size counts.
    EXPECT_EQ(unitSegment(-bulge).area, exact.area);
    // Pieces of arcs are given by their half angle.
    const SegmentIntegrals byAngle = unitSegmentOfHalfAngle(2 * extended::atan(Extended{bulge}));
    expectClose(byAngle.area, slices.area, "area by angle");
    expectClose(byAngle.t, slices.t, "t by angle");
    expectClose(byAngle.ss, slices.ss, "ss by angle");
    expectClose(byAngle.tt, slices.tt, "tt by angle");
}

INSTANTIATE_TEST_SUITE_P(Bulges, UnitSegment,
                         testing::Values(1e-8, 1e-4, 0.01, 0.1, 0.5463, 0.5464, 0.8, 1, 2, 30));

// Half angles from 1/4 to 1, where the series still serves and the closed forms begin to
// lose digits (their differences cancel as 1 / phi^2 to 1 / phi^4): every digit of the 80-bit
// value is held to a few units of its last place, so that moving the switch between the two,
// either way, shows. The bulges are tan(phi / 2) for phi = 0.3, 0.5, 0.75 and 0.95.
class SegmentBelowOne : public testing::TestWithParam<double>
{
};

TEST_P(SegmentBelowOne, KeepsEveryDigit)
{
    const double bulge = GetParam();
    const SegmentIntegrals exact = unitSegment(bulge);
    const SegmentIntegrals slices = sliced(bulge);
    const auto expectExact = [](Extended actual, Extended expected, const char *what) {
        EXPECT_LE(extended::fabs(actual - expected), 0x1p-61L * extended::fabs(expected))
            << what << ": relative error "
            << static_cast<double>(extended::fabs(actual - expected) / expected);
    };
    expectExact(exact.area, slices.area, "area");
    expectExact(exact.t, slices.t, "t");
    expectExact(exact.ss, slices.ss, "ss");
    expectExact(exact.tt, slices.tt, "tt");
}

INSTANTIATE_TEST_SUITE_P(HalfAngles, SegmentBelowOne,
                         testing::Values(0.15113521805829508, 0.25534192122103627,
                                         0.39362657592563277, 0.5142721131734951));

// The half circle of a unit chord: radius 1/2, area pi/8, centroid 4 R / (3 pi) off the chord
// (so t = R^3 2/3 = 1/12), and pi R^4 / 8 about the chord and across it.
TEST(UnitSegment, HalfCircle)
{
    constexpr long double kPi = 3.141592653589793238462643383279502884L;
    const SegmentIntegrals half = unitSegment(1);
    EXPECT_EQ(static_cast<double>(half.area), static_cast<double>(kPi / 8));
    EXPECT_EQ(static_cast<double>(half.t), 1.0 / 12);
    EXPECT_EQ(static_cast<double>(half.tt), static_cast<double>(kPi / 128));
    EXPECT_EQ(static_cast<double>(half.ss), static_cast<double>(kPi / 128));
    const SegmentIntegrals none = unitSegment(0);
    EXPECT_EQ(none.area, 0);
    EXPECT_EQ(none.tt, 0);
}

} // namespace
