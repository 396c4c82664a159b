// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/elastic/section_values.h"

#include "exact_rational.h"
#include "exact_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace
{

// Compares sectionValues, which works in doubles, with exact rational results for the same corners
// and with closed formulas where these are known. sections() builds the outlines, cases() gives
// each in both directions, and the SectionTable tests run over all of them. Quantities that are
// rational in the corners are measured in ulps, while those that need a root or an angle are
// measured by a relative distance. Separate tables cover the range of the principal angle and
// sections with holes, where the exact values of the holes are taken off the outer ring. Single
// tests look at the sign of zeros, the extents and the perimeter.
constexpr double kUlps = 4;
// About 4.5 times the double epsilon of 2.2e-16, so it leaves room for only a few roundings.
constexpr long double kPrincipalTolerance = 1e-15L;

// A finite double is an integer times a power of two, so nothing is rounded here. exact(0.3) is
// therefore the double nearest to 0.3, not three tenths.
Rational exact(double value)
{
    return Rational(Dyadic(value));
}

// Keeps fractions such as 1/12, which no double can hold, free of rounding.
Rational ratio(double numerator, double denominator)
{
    return Rational(Dyadic(numerator), Dyadic(denominator));
}

// Values that a closed formula gives for the section, where one is known.
struct Known {
    // Entries left empty are skipped by ClosedFormulasAgree, so a section fills in only what its
    // formula gives.
    std::optional<Rational> A, ys, zs, Iy, Iz, Iyz, Iy0, Iz0, Iyz0;
    // Not Rational, because these come from roots and angles in general; alpha is in degrees.
    std::optional<long double> Ieta, Izeta, alpha;
    // The closed formulas hold for the exact corners; where those are rounded (a rotated
    // rectangle), the principal values only come within this relative distance.
    long double principalTolerance = kPrincipalTolerance;
};

struct Rectangle {
    double y0, z0, b, h; // lower left corner, width along y, height along z
};

// Counter-clockwise from the lower left corner. The sums y0 + b and z0 + h are rounded to doubles,
// whereas composite works with b and h themselves, so the two can differ by that rounding.
std::vector<Corner> cornersOf(const Rectangle &r)
{
    return {{r.y0, r.z0}, {r.y0 + r.b, r.z0}, {r.y0 + r.b, r.z0 + r.h}, {r.y0, r.z0 + r.h}};
}

// A union of axis-parallel rectangles, from their own b h^3 / 12 and the parallel axis
// theorem: the textbook way for an L-section, independent of any sum over edges.
Known composite(const std::vector<Rectangle> &parts)
{
    // Sy collects area times yc and Sz area times zc, so Sy belongs to ys and Sz to zs. The parts
    // must not overlap, or the shared area counts twice.
    Rational A, Sy, Sz, Iy0, Iz0, Iyz0;
    for (const auto &p : parts) {
        const Rational b = exact(p.b);
        const Rational h = exact(p.h);
        const Rational area = b * h;
        const Rational yc = exact(p.y0) + b * ratio(1, 2);
        const Rational zc = exact(p.z0) + h * ratio(1, 2);
        A = A + area;
        Sy = Sy + area * yc;
        Sz = Sz + area * zc;
        // The first term is the rectangle's own share about its centre, the second moves it to the
        // origin.
        Iy0 = Iy0 + b * h * h * h * ratio(1, 12) + area * zc * zc;
        Iz0 = Iz0 + h * b * b * b * ratio(1, 12) + area * yc * yc;
        // No term of its own: about its centre, a rectangle with sides along the axes has a
        // product of zero.
        Iyz0 = Iyz0 + area * yc * zc;
    }
    Known known;
    known.A = A;
    // For the L of 8 by 1 and 1 by 9, A = 17, Sy = 32 + 4.5 = 36.5 and Sz = 4 + 49.5 = 53.5, which
    // puts the centroid at about (2.147, 3.147).
    known.ys = Sy / A;
    known.zs = Sz / A;
    // Moves from the origin to the centroid; Sz * Sz / A equals A * zs * zs. The subtraction
    // cancels digits for a section far out, which costs nothing in exact arithmetic.
    known.Iy = Iy0 - Sz * Sz / A;
    known.Iz = Iz0 - Sy * Sy / A;
    known.Iyz = Iyz0 - Sy * Sz / A;
    known.Iy0 = Iy0;
    known.Iz0 = Iz0;
    known.Iyz0 = Iyz0;
    return known;
}

struct Section {
    // Becomes part of the test name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    std::vector<Corner> corners; // counter-clockwise
    Known known;
};

// The right triangle with legs b along y and h along z at the origin.
Section rightTriangle(double b, double h)
{
    // The formulas run on the exact values of the two doubles, which are also the corner
    // coordinates, so no corner is rounded.
    const Rational B = exact(b);
    const Rational H = exact(h);
    Known known;
    known.A = B * H * ratio(1, 2);
    known.ys = B * ratio(1, 3);
    known.zs = H * ratio(1, 3);
    known.Iy = B * H * H * H * ratio(1, 36);
    known.Iz = H * B * B * B * ratio(1, 36);
    // Seen from its centroid the triangle lies mostly in the second and fourth quadrants.
    known.Iyz = Rational() - B * B * H * H * ratio(1, 72);
    return {"right_triangle", {{0, 0}, {b, 0}, {0, h}}, known};
}

// A standing rectangle b wide and h high (h > b, so its strong axis is y), turned
// counter-clockwise by `degrees` about its centre.
Section rotatedRectangle(double b, double h, long double degrees, double cy, double cz)
{
    const long double turn = degrees * 3.141592653589793238462643383279502884L / 180;
    const long double c = std::cos(turn);
    const long double s = std::sin(turn);
    std::vector<Corner> corners;
    // Offsets from the centre before the turn, in counter-clockwise order; a turn keeps that
    // order.
    for (const auto &[u, v] : {std::pair{-b / 2, -h / 2}, std::pair{b / 2, -h / 2},
                               std::pair{b / 2, h / 2}, std::pair{-b / 2, h / 2}}) {
        corners.push_back(
            {static_cast<double>(cy + c * u - s * v), static_cast<double>(cz + s * u + c * v)});
    }
    Known known;
    // With b = 2 and h = 6 this gives 36, and Izeta gives 4. Ieta is the larger one only because h
    // > b, and then alpha is the turn itself.
    known.Ieta = static_cast<long double>(b) * h * h * h / 12;
    known.Izeta = static_cast<long double>(h) * b * b * b / 12;
    known.alpha = degrees;
    known.principalTolerance = 1e-14L;
    return {"rotated_rectangle", corners, known};
}

// A star-shaped outline of n corners around (cy, cz), its radius wavering between 40 and 60,
// each corner rounded to a double as a text with 17 digits would give it.
Section wavyPolygon(std::string name, std::size_t n, double cy, double cz)
{
    std::vector<Corner> corners;
    for (std::size_t k = 0; k < n; ++k) {
        const long double t = 2 * 3.141592653589793238462643383279502884L * k / n;
        // The two waves add at most 7 + 3, so the radius stays positive. The corners therefore
        // follow one another by angle and the outline does not cross itself.
        const long double r = 50 + 7 * std::sin(3 * t) + 3 * std::cos(11 * t);
        corners.push_back(
            {static_cast<double>(cy + r * std::cos(t)), static_cast<double>(cz + r * std::sin(t))});
    }
    // An empty Known leaves ClosedFormulasAgree nothing to compare; these outlines are held
    // against exactSection alone.
    return {std::move(name), corners, Known{}};
}

std::vector<Section> sections()
{
    std::vector<Section> all;
    all.push_back({"rectangle", cornersOf({0, 0, 0.3, 0.5}), composite({{0, 0, 0.3, 0.5}})});
    all.push_back(rightTriangle(0.6, 0.9));
    all.push_back(rotatedRectangle(2, 6, 30, 3, 4));
    all.push_back({"l_section",
                   {{0, 0}, {8, 0}, {8, 1}, {1, 1}, {1, 10}, {0, 10}},
                   composite({{0, 0, 8, 1}, {0, 1, 1, 9}})});
    all.push_back({"l_section_decimal",
                   {{0, 0}, {0.12, 0}, {0.12, 0.01}, {0.01, 0.01}, {0.01, 0.08}, {0, 0.08}},
                   composite({{0, 0, 0.12, 0.01}, {0, 0.01, 0.01, 0.07}})});
    // Symmetric about the origin: the centroid and Iyz come out as exact zeros.
    all.push_back({"centred_rectangle", cornersOf({-0.15, -0.25, 0.3, 0.5}),
                   composite({{-0.15, -0.25, 0.3, 0.5}})});
    // A case of heavy cancellation: Iy is about 833, but Iy0 is about 1e14, where neighbouring
    // doubles lie 1/64 apart. Subtracting rounded values about the origin would leave only about
    // five correct digits.
    all.push_back({"far_square", cornersOf({1e6, 1e6, 10, 10}), composite({{1e6, 1e6, 10, 10}})});
    all.push_back(wavyPolygon("thousand_corners_far_out", 1000, 1e5, 1e5));
    // The coordinates differ widely in size here: y is near -3.25e7, while z stays within 60 of
    // zero.
    all.push_back(wavyPolygon("thousand_corners_on_the_z_axis", 1000, -3.25e7, 2.5e-3));
    return all;
}

struct Case {
    Section section;
    // Says that the corners in section have already been reversed; it sets the expected direction
    // flag and the ending of the test name.
    bool reversed;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    // The section is copied into the list before its corners are reversed in place, so the order
    // of these steps matters. The known values stay as they are, since they do not depend on the
    // direction. Nine sections give 18 cases.
    for (auto &section : sections()) {
        all.push_back({section, false});
        std::reverse(section.corners.begin(), section.corners.end());
        all.push_back({section, true});
    }
    return all;
}

class SectionTable : public testing::TestWithParam<Case>
{
protected:
    // Returns a result instead of asserting, so that a failure reports the distance in ulps at the
    // line of the caller.
    static testing::AssertionResult nearExact(const char *what, double computed,
                                              const Rational &expected)
    {
        if (withinUlps(computed, expected, kUlps))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << what << " = " << computed << " is "
               << static_cast<double>(ulpsApart(computed, expected)) << " ulp from "
               << static_cast<double>(expected.toLongDouble());
    }
    static testing::AssertionResult nearRelative(const char *what, double computed,
                                                 long double expected, long double tolerance)
    {
        // Below 1 the tolerance is absolute, which lets an expected angle of 0 be compared at all.
        // An alpha of 30 may be off by 30 times the tolerance.
        const long double scale = std::max(std::fabs(expected), 1.0L);
        if (std::fabs(computed - expected) <= tolerance * scale)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << what << " = " << computed << " differs from " << static_cast<double>(expected)
               << " by " << static_cast<double>((computed - expected) / scale) << " relative";
    }
};

TEST_P(SectionTable, MomentsLieWithinFourUlpOfTheExactOnes)
{
    const auto &corners = GetParam().section.corners;
    const SectionValues v = sectionValues(corners);
    // Starts from the same doubles as sectionValues, so the rounding of the corners themselves
    // does not count as an error.
    const ExactSection e = exactSection(corners);
    EXPECT_TRUE(nearExact("A", v.A, e.A));
    EXPECT_TRUE(nearExact("ys", v.ys, e.ys));
    EXPECT_TRUE(nearExact("zs", v.zs, e.zs));
    EXPECT_TRUE(nearExact("Iy", v.Iy, e.Iy));
    EXPECT_TRUE(nearExact("Iz", v.Iz, e.Iz));
    EXPECT_TRUE(nearExact("Iyz", v.Iyz, e.Iyz));
    EXPECT_TRUE(nearExact("Iy0", v.Iy0, e.Iy0));
    EXPECT_TRUE(nearExact("Iz0", v.Iz0, e.Iz0));
    EXPECT_TRUE(nearExact("Iyz0", v.Iyz0, e.Iyz0));
    // Only the flag depends on the direction; the values above are expected to be the same for
    // both.
    EXPECT_EQ(v.counterClockwise, !GetParam().reversed);
    EXPECT_EQ(v.corners, corners.size());
}

TEST_P(SectionTable, PrincipalValuesLieWithinTheirTolerance)
{
    const auto &corners = GetParam().section.corners;
    const SectionValues v = sectionValues(corners);
    const ExactSection e = exactSection(corners);
    const long double A = e.A.toLongDouble();
    EXPECT_TRUE(nearRelative("Ieta", v.Ieta, e.Ieta(), kPrincipalTolerance));
    EXPECT_TRUE(nearRelative("Izeta", v.Izeta, e.Izeta(), kPrincipalTolerance));
    EXPECT_TRUE(nearRelative("alpha", v.alpha, e.alphaDegrees(), kPrincipalTolerance));
    // The range is open at -90 and closed at 90, because both ends name the same axis and only one
    // may be given.
    EXPECT_GT(v.alpha, -90);
    EXPECT_LE(v.alpha, 90);
    // The expected radius is the root of moment over area: for the rectangle 0.3 by 0.5 it is 0.5
    // / sqrt(12), about 0.144.
    EXPECT_TRUE(nearRelative("iy", v.iy, std::sqrt(e.Iy.toLongDouble() / A), kPrincipalTolerance));
    EXPECT_TRUE(nearRelative("iz", v.iz, std::sqrt(e.Iz.toLongDouble() / A), kPrincipalTolerance));
    EXPECT_TRUE(nearRelative("ieta", v.ieta, std::sqrt(e.Ieta() / A), kPrincipalTolerance));
    EXPECT_TRUE(nearRelative("izeta", v.izeta, std::sqrt(e.Izeta() / A), kPrincipalTolerance));
}

TEST_P(SectionTable, SectionModuliUseTheExtremeFibres)
{
    const auto &corners = GetParam().section.corners;
    const SectionValues v = sectionValues(corners);
    const ExactSection e = exactSection(corners);
    // Finds the corner that pick selects when comparing by member alone, then reads that member
    // from it. std::invoke works here with a pointer to a data member.
    auto extreme = [&](auto member, auto pick) {
        return std::invoke(member, *pick(corners.begin(), corners.end(), [&](auto &a, auto &b) {
                               return std::invoke(member, a) < std::invoke(member, b);
                           }));
    };
    // std::min_element is a template and cannot be passed as an auto argument by its name, hence
    // the lambda around it.
    auto minOf = [](auto f, auto l, auto c) { return std::min_element(f, l, c); };
    auto maxOf = [](auto f, auto l, auto c) { return std::max_element(f, l, c); };
    // Edges are straight, so the extremes of the outline are found among its corners.
    const double zMax = extreme(&Corner::z, maxOf);
    const double zMin = extreme(&Corner::z, minOf);
    const double yMax = extreme(&Corner::y, maxOf);
    const double yMin = extreme(&Corner::y, minOf);
    // The moment over the distance from the centroid to the outermost fibre. For the rectangle 0.3
    // by 0.5 that is 0.003125 / 0.25 = 0.0125. Each difference is taken so that it comes out
    // positive.
    EXPECT_TRUE(nearExact("WyTop", v.WyTop, e.Iy / (exact(zMax) - e.zs)));
    EXPECT_TRUE(nearExact("WyBottom", v.WyBottom, e.Iy / (e.zs - exact(zMin))));
    EXPECT_TRUE(nearExact("WzRight", v.WzRight, e.Iz / (exact(yMax) - e.ys)));
    EXPECT_TRUE(nearExact("WzLeft", v.WzLeft, e.Iz / (e.ys - exact(yMin))));
}

TEST_P(SectionTable, ClosedFormulasAgree)
{
    const Section &section = GetParam().section;
    const SectionValues v = sectionValues(section.corners);
    const Known &k = section.known;
    // Does nothing for a value that the section leaves empty.
    auto check = [&](const char *what, double computed, const std::optional<Rational> &known) {
        if (known) {
            EXPECT_TRUE(nearExact(what, computed, *known));
        }
    };
    check("A", v.A, k.A);
    check("ys", v.ys, k.ys);
    check("zs", v.zs, k.zs);
    check("Iy", v.Iy, k.Iy);
    check("Iz", v.Iz, k.Iz);
    check("Iyz", v.Iyz, k.Iyz);
    check("Iy0", v.Iy0, k.Iy0);
    check("Iz0", v.Iz0, k.Iz0);
    check("Iyz0", v.Iyz0, k.Iyz0);
    // Uses the section's own tolerance, which is ten times wider for the rotated rectangle with
    // its rounded corners.
    if (k.Ieta) {
        EXPECT_TRUE(nearRelative("Ieta", v.Ieta, *k.Ieta, k.principalTolerance));
    }
    if (k.Izeta) {
        EXPECT_TRUE(nearRelative("Izeta", v.Izeta, *k.Izeta, k.principalTolerance));
    }
    if (k.alpha) {
        EXPECT_TRUE(nearRelative("alpha", v.alpha, *k.alpha, k.principalTolerance));
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionTable, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case> &info) {
                             return info.param.section.name +
                                    (info.param.reversed ? "_clockwise" : "_counter_clockwise");
                         });

// The angle's range and the cases where atan2 meets a zero.
struct AngleCase {
    const char *name;
    std::vector<Corner> corners;
    double alpha;
};

class PrincipalAngle : public testing::TestWithParam<AngleCase>
{
};

TEST_P(PrincipalAngle, LiesInItsRange)
{
    // Compared for equality, with no tolerance: the four outlines must give 0 or 90 to the last
    // bit.
    EXPECT_EQ(sectionValues(GetParam().corners).alpha, GetParam().alpha);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PrincipalAngle,
    testing::Values(
        // Standing: the strong axis is y itself.
        AngleCase{"standing_rectangle", cornersOf({0, 0, 1, 4}), 0},
        // Lying: the strong axis is z, at +90 and never at -90.
        AngleCase{"lying_rectangle", cornersOf({0, 0, 4, 1}), 90},
        AngleCase{"lying_rectangle_clockwise", {{0, 0}, {0, 1}, {4, 1}, {4, 0}}, 90},
        // Equal principal moments: every axis is principal, and the angle is given as 0.
        AngleCase{"square", cornersOf({2, 3, 5, 5}), 0}),
    [](const testing::TestParamInfo<AngleCase> &info) { return info.param.name; });

// Zeros are written as "0", never as "-0", whichever way the corners run.
TEST(SectionValues, ZerosHaveNoSign)
{
    // The same square in both directions. Running clockwise turns the sign of a sum over the
    // edges, and a zero divided by a negative number is -0.
    for (const auto &corners : {std::vector<Corner>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}},
                                std::vector<Corner>{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}}) {
        const SectionValues v = sectionValues(corners);
        for (const double zero : {v.ys, v.zs, v.Iyz, v.alpha, v.Iyz0}) {
            EXPECT_EQ(zero, 0);
            // Needed beside the comparison above, since -0 == 0 holds and would let a signed zero
            // pass.
            EXPECT_FALSE(std::signbit(zero));
        }
    }
}

TEST(SectionValues, ExtentsAreTheCornersExtremes)
{
    // Each of the four extremes sits at a different corner, so a mix-up of corners or axes shows.
    const SectionValues v = sectionValues({{1, -2}, {7, 0.5}, {3, 9}, {-4, 1}});
    EXPECT_EQ(v.yMin, -4);
    EXPECT_EQ(v.yMax, 7);
    EXPECT_EQ(v.zMin, -2);
    EXPECT_EQ(v.zMax, 9);
}

} // namespace

namespace
{

// A ring with holes: the exact values of the outer ring less those of each hole, about the
// origin, and the centroidal ones from them.
struct ExactWithHoles {
    Rational A, ys, zs, Iy, Iz, Iyz, Iy0;
};

ExactWithHoles exactWithHoles(const std::vector<std::vector<Corner>> &rings)
{
    Rational A, Sy, Sz, Iy0, Iz0, Iyz0;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const ExactSection e = exactSection(rings[r]);
        // The position decides, not the direction: ring 0 is added and every later one taken off.
        // The outer ring must come first, and no ring may be an island inside a hole.
        const Rational sign = ratio(r == 0 ? 1 : -1, 1);
        A = A + sign * e.A;
        // Centroids cannot be subtracted from one another, so the area turns each back into a
        // first moment, which can.
        Sy = Sy + sign * e.A * e.ys;
        Sz = Sz + sign * e.A * e.zs;
        Iy0 = Iy0 + sign * e.Iy0;
        Iz0 = Iz0 + sign * e.Iz0;
        Iyz0 = Iyz0 + sign * e.Iyz0;
    }
    // The move to the centroid comes after the sums, because the centroid of the whole is in
    // general not that of any single ring.
    return {A, Sy / A, Sz / A, Iy0 - Sz * Sz / A, Iz0 - Sy * Sy / A, Iyz0 - Sy * Sz / A, Iy0};
}

struct Holed {
    const char *name;
    std::vector<std::vector<Corner>> rings; // the outer ring first
    // One flag per ring; all but the first must be true to match the signs in exactWithHoles.
    std::vector<bool> holes;
};

class WithHoles : public testing::TestWithParam<Holed>
{
};

TEST_P(WithHoles, ValuesOfTheRingLessItsHoles)
{
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    for (const auto &ring : GetParam().rings) {
        // The index of the ring's first corner in the joined list, so it is stored before the
        // corners are added.
        starts.push_back(corners.size());
        corners.insert(corners.end(), ring.begin(), ring.end());
    }
    const SectionValues v = sectionValues(Rings(corners, starts), GetParam().holes);
    const ExactWithHoles e = exactWithHoles(GetParam().rings);
    EXPECT_TRUE(withinUlps(v.A, e.A, kUlps)) << v.A;
    EXPECT_TRUE(withinUlps(v.ys, e.ys, kUlps)) << v.ys;
    EXPECT_TRUE(withinUlps(v.zs, e.zs, kUlps)) << v.zs;
    EXPECT_TRUE(withinUlps(v.Iy, e.Iy, kUlps)) << v.Iy;
    EXPECT_TRUE(withinUlps(v.Iz, e.Iz, kUlps)) << v.Iz;
    // Near zero, Iyz is measured against the section's size, sqrt(Iy Iz).
    EXPECT_NEAR(v.Iyz, double(e.Iyz.toLongDouble()), kUlps * 0x1p-52 * std::sqrt(v.Iy * v.Iz));
    EXPECT_TRUE(withinUlps(v.Iy0, e.Iy0, kUlps)) << v.Iy0;
    EXPECT_EQ(v.rings, GetParam().rings.size());
    // Every ring but the outer one is a hole in this table.
    EXPECT_EQ(v.holes, GetParam().rings.size() - 1);
}

// Works on its own copy, so the list passed in keeps its order.
std::vector<Corner> backwards(std::vector<Corner> corners)
{
    std::reverse(corners.begin(), corners.end());
    return corners;
}

// The first two rows differ only in the direction of the hole and must give the same values. In
// the last row the area is 80 - 6 - 9 = 65, and the outer ring runs clockwise.
INSTANTIATE_TEST_SUITE_P(
    Table, WithHoles,
    testing::Values(Holed{"hollow_rectangle",
                          {cornersOf({0, 0, 0.3, 0.5}), cornersOf({0.05, 0.1, 0.2, 0.3})},
                          {false, true}},
                    Holed{
                        "hole_running_the_other_way",
                        {cornersOf({0, 0, 0.3, 0.5}), backwards(cornersOf({0.05, 0.1, 0.2, 0.3}))},
                        {false, true}},
                    Holed{"clockwise_ring_two_holes_far_out",
                          {backwards(cornersOf({1e6, 2e6, 10, 8})),
                           cornersOf({1e6 + 1, 2e6 + 1, 2, 3}),
                           {{1e6 + 6, 2e6 + 2}, {1e6 + 9, 2e6 + 5}, {1e6 + 5, 2e6 + 7}}},
                          {false, true, true}}),
    [](const testing::TestParamInfo<Holed> &info) { return info.param.name; });

TEST(Perimeter, LengthOfAllRings)
{
    // Neither triangle repeats its first corner, so the edge back to the start must be counted for
    // each ring: in the first it is the side of length 5.
    const std::vector<Corner> corners{{0, 0}, {3, 0}, {3, 4}, {1, 1}, {2, 1}, {1, 2}};
    const std::size_t starts[] = {0, 3};
    // 3 + 4 + 5 and 1 + sqrt(2) + 1.
    EXPECT_DOUBLE_EQ(perimeterOf(Rings(corners, starts)), 14 + std::sqrt(2.0));
    // All corners and side lengths are exact doubles here even at 1e6, so 2 * (0.25 + 0.5) must
    // come out without any error.
    EXPECT_EQ(perimeterOf(oneRing(cornersOf({1e6, 1e6, 0.25, 0.5}))), 1.5);
}

} // namespace
