// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/arc_plastic.h"

#include "arc_fixtures.h"

#include "section/check/ring_contact.h"
#include "section/check/ring_nesting.h"
#include "section/elastic/arc_section.h"
#include "section/plastic/plastic_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr long double kPi = 3.141592653589793238462643383279502884L;

SectionValues arcValues(const std::vector<BulgeRing> &rings)
{
    std::vector<bool> holes;
    for (const std::size_t depth : nestingDepths(rings))
        holes.push_back(depth % 2 == 1);
    SectionValues values = arcSectionValues(rings, holes);
    values.plastic = arcPlasticValues(rings, holes, values);
    return values;
}

// b by h, its corners rounded with radius r, from (y, z).
BulgeRing roundedRectangle(double y, double z, double b, double h, double r)
{
    const double q = kQuarterBulge;
    return {{y + r, z, 0},         {y + b - r, z, q}, {y + b, z + r, 0}, {y + b, z + h - r, q},
            {y + b - r, z + h, 0}, {y + r, z + h, q}, {y, z + h - r, 0}, {y, z + r, q}};
}

BulgeRing reversed(BulgeRing ring)
{
    // Run backwards, each edge bulges the other way; edge i's bulge moves to its end.
    BulgeRing result;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const BulgeVertex &v = ring[(n - k) % n];
        result.push_back({v.y, v.z, -ring[(2 * n - k - 1) % n].bulge});
    }
    return result;
}

BulgeRing rotatedStart(BulgeRing ring, std::size_t by)
{
    std::rotate(ring.begin(), ring.begin() + std::ptrdiff_t(by % ring.size()), ring.end());
    return ring;
}

double relative(double value, double expected)
{
    return std::fabs(value - expected) / std::max(std::fabs(expected), 1e-300);
}

// Values in closed form: for sections symmetric about both axes the halving lines pass through
// the centroid and each modulus is twice the first moment of a half. A disc of radius r has
// 4 r^3 / 3; the rounded rectangle is its box less four corner pieces (a square of side r less
// a quarter disc), each of area r^2 (1 - pi/4) with its centroid r (10 - 3 pi) / (3 (4 - pi))
// from the box's sides.
struct ClosedForm {
    std::string name;
    std::vector<BulgeRing> rings;
    double yPl, zPl;
    long double Wy, Wz;
};

long double roundedWy(long double b, long double h, long double r)
{
    const long double piece = r * r * (1 - kPi / 4);
    const long double fromSide = r * (10 - 3 * kPi) / (3 * (4 - kPi));
    return 2 * (b * h * h / 8 - 2 * piece * (h / 2 - fromSide));
}

std::vector<ClosedForm> closedForms()
{
    return {
        {"disc", {circle(3, 4, 2)}, 3, 4, 4 * 8.0L / 3, 4 * 8.0L / 3},
        {"disc far out", {circle(-2e5, 7e5, 0.5)}, -2e5, 7e5, 0.5L / 3, 0.5L / 3},
        {"tube, both clockwise",
         {circle(0, 0, 3, false), circle(0, 0, 2, false)},
         0,
         0,
         4 * 19.0L / 3,
         4 * 19.0L / 3},
        {"rounded rectangle",
         {roundedRectangle(0, 0, 4, 2, 0.5)},
         2,
         1,
         roundedWy(4, 2, 0.5),
         roundedWy(2, 4, 0.5)},
        {"rounded tube",
         {roundedRectangle(-5, -3, 10, 6, 1), reversed(roundedRectangle(-4, -2, 8, 4, 0.25))},
         0,
         0,
         roundedWy(10, 6, 1) - roundedWy(8, 4, 0.25),
         roundedWy(6, 10, 1) - roundedWy(4, 8, 0.25)},
    };
}

TEST(ArcPlasticValues, SymmetricSectionsMatchTheirClosedForms)
{
    for (const ClosedForm &c : closedForms()) {
        const SectionValues v = arcValues(c.rings);
        const PlasticValues &p = v.plastic;
        const double size = std::max(v.yMax - v.yMin, v.zMax - v.zMin);
        EXPECT_NEAR(p.yPl, c.yPl, 1e-15 * size) << c.name;
        EXPECT_NEAR(p.zPl, c.zPl, 1e-15 * size) << c.name;
        EXPECT_LT(relative(p.Wy, static_cast<double>(c.Wy)), 1e-15) << c.name;
        EXPECT_LT(relative(p.Wz, static_cast<double>(c.Wz)), 1e-15) << c.name;
        EXPECT_LT(relative(p.Wy / v.WyTop, static_cast<double>(c.Wy) / v.WyTop), 1e-15) << c.name;
    }
}

// A half disc of radius 1 on its flat side: the part of height h above the flat side has the
// area h sqrt(1 - h^2) + asin h, so the halving line is where that is pi / 4, and
// W = integral of |z - h| 2 sqrt(1 - z^2) dz over [0, 1], from the antiderivatives
// -2/3 (1 - z^2)^(3/2) and z sqrt(1 - z^2) + asin z.
TEST(ArcPlasticValues, HalfDiscIsHalvedWhereItsSegmentFormulaSays)
{
    auto areaUpTo = [](long double h) { return h * std::sqrt(1 - h * h) + std::asin(h); };
    long double lo = 0;
    long double hi = 1;
    for (int k = 0; k < 200 && hi - lo > 0; ++k) {
        const long double mid = (lo + hi) / 2;
        (areaUpTo(mid) < kPi / 4 ? lo : hi) = mid;
    }
    const long double h = lo;
    auto moment = [](long double z) { return -2.0L / 3 * std::pow(1 - z * z, 1.5L); };
    const long double W = (moment(1) - moment(h)) - h * (kPi / 2 - areaUpTo(h)) +
                          (h * areaUpTo(h) - (moment(h) - moment(0)));
    for (const double rotation : {0.0, 1.0, 2.0}) {
        // The same half disc with its flat side along y, then turned a quarter and a half,
        // so that the halving line is found across z, across y, and from above.
        const double c = std::cos(rotation * static_cast<double>(kPi) / 2);
        const double s = std::sin(rotation * static_cast<double>(kPi) / 2);
        auto turned = [&](double y, double z) { return std::pair{c * y - s * z, s * y + c * z}; };
        const auto [y1, z1] = turned(-1, 0);
        const auto [y2, z2] = turned(1, 0);
        const SectionValues v = arcValues({{{y1, z1, 0}, {y2, z2, 1}}});
        const PlasticValues &p = v.plastic;
        const double along = rotation == 1 ? -p.yPl : rotation == 2 ? -p.zPl : p.zPl;
        const double modulus = rotation == 1 ? p.Wz : p.Wy;
        EXPECT_NEAR(along, static_cast<double>(h), 4e-16) << rotation;
        EXPECT_LT(relative(modulus, static_cast<double>(W)), 4e-16) << rotation;
        EXPECT_LT(relative(rotation == 1 ? p.Wy : p.Wz, 2.0 / 3), 4e-16) << rotation;
    }
}

// Sections without symmetry, the principal axes turned: the values of the rings with their
// arcs as chords, by the polygon's own exact plastic values, close in on the arcs' values as
// the chords do, down to chords a ten-billionth of the size from their arcs.
struct Drawn {
    std::string name;
    std::vector<BulgeRing> rings;
};

std::vector<Drawn> drawnSections()
{
    return {
        {"L with a fillet", {filletedL()}},
        {"plate, two holes off the middle",
         {{{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}},
          circle(30, 30, 10),
          circle(72, 25, 15, false)}},
        {"keyhole, a major arc tilted", {keyhole()}},
        {"bulging out and in, a flat arc", {{{0, 0, 0.01}, {5, 1, 0}, {4, 4, -0.4}, {-1, 3, 0.7}}}},
    };
}

PlasticValues chordValues(const std::vector<BulgeRing> &rings, double tolerance)
{
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    for (const BulgeRing &ring : rings) {
        starts.push_back(corners.size());
        const std::vector<Corner> chords = polygonised(ring, tolerance);
        corners.insert(corners.end(), chords.begin(), chords.end());
    }
    const Rings chordRings(corners, starts);
    const std::vector<bool> holes = holesOf(chordRings);
    return plasticValues(chordRings, holes, sectionValues(chordRings, holes));
}

TEST(ArcPlasticValues, FineChordsCloseInOnTheArcs)
{
    for (const Drawn &d : drawnSections()) {
        const SectionValues v = arcValues(d.rings);
        const PlasticValues &arcs = v.plastic;
        const double size = std::max(v.yMax - v.yMin, v.zMax - v.zMin);
        ASSERT_NE(v.alpha, 0) << d.name;
        for (const double tolerance : {1e-6, 1e-8, 1e-10}) {
            const PlasticValues chords = chordValues(d.rings, tolerance * size);
            // The chords cut off at most the tolerance along the perimeter: so much area,
            // which moves a halving line by about that over the width and a modulus by about
            // that times the size.
            const double area = 10 * tolerance * size * arcPerimeter(d.rings);
            const double line = area * size / v.A + 1e-14 * size;
            const double modulus = area * size + 1e-14 * size * v.A;
            const std::vector<std::array<double, 3>> pairs = {
                {arcs.yPl, chords.yPl, line},      {arcs.zPl, chords.zPl, line},
                {arcs.etaPl, chords.etaPl, line},  {arcs.zetaPl, chords.zetaPl, line},
                {arcs.Wy, chords.Wy, modulus},     {arcs.Wz, chords.Wz, modulus},
                {arcs.Weta, chords.Weta, modulus}, {arcs.Wzeta, chords.Wzeta, modulus}};
            for (const auto &[a, c, bound] : pairs)
                EXPECT_NEAR(a, c, bound) << d.name << ' ' << tolerance;
        }
    }
}

// Rings of straight edges only give what the polygon's own plastic values give, and a ring
// gives the same values wherever it starts and whichever way it runs.
TEST(ArcPlasticValues, AgreesWithThePolygonAndIgnoresStartAndDirection)
{
    const std::vector<BulgeRing> polygon = {
        {{0, 0, 0}, {7, 0, 0}, {7, 1, 0}, {4, 1, 0}, {4, 6, 0}, {0, 6, 0}},
        {{1, 2, 0}, {3, 2, 0}, {3, 5, 0}, {1.5, 4, 0}}};
    const PlasticValues arcs = arcValues(polygon).plastic;
    const PlasticValues straight = chordValues(polygon, 1);
    for (const auto &[a, s] : std::vector<std::pair<double, double>>{{arcs.yPl, straight.yPl},
                                                                     {arcs.zPl, straight.zPl},
                                                                     {arcs.etaPl, straight.etaPl},
                                                                     {arcs.zetaPl, straight.zetaPl},
                                                                     {arcs.Wy, straight.Wy},
                                                                     {arcs.Wz, straight.Wz},
                                                                     {arcs.Weta, straight.Weta},
                                                                     {arcs.Wzeta, straight.Wzeta}})
        EXPECT_NEAR(a, s, 1e-14 * std::max(1.0, std::fabs(s)));

    for (const Drawn &d : drawnSections()) {
        const PlasticValues first = arcValues(d.rings).plastic;
        std::vector<BulgeRing> other;
        for (std::size_t r = 0; r < d.rings.size(); ++r)
            other.push_back(rotatedStart(r % 2 == 0 ? reversed(d.rings[r]) : d.rings[r], r + 1));
        const PlasticValues second = arcValues(other).plastic;
        const double scale = std::max(std::fabs(first.Wy), std::fabs(first.Wz));
        EXPECT_NEAR(first.zPl, second.zPl, 1e-14 * std::max(1.0, std::fabs(first.zPl))) << d.name;
        EXPECT_NEAR(first.etaPl, second.etaPl, 1e-14 * std::max(1.0, std::fabs(first.etaPl)))
            << d.name;
        EXPECT_NEAR(first.Wy, second.Wy, 1e-14 * scale) << d.name;
        EXPECT_NEAR(first.Wzeta, second.Wzeta, 1e-14 * scale) << d.name;
    }
}

// A star-shaped ring round the origin, most of its edges bulging out or in, a few beyond a
// half circle, and sometimes a hole near the middle; none whose outlines come within a
// thousandth of each other, so that chords a millionth off their arcs cannot change how the
// rings lie.
std::vector<BulgeRing> randomSection(std::mt19937 &random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    for (;;) {
        const std::size_t corners = 2 + random() % 10;
        std::vector<double> angles;
        for (std::size_t k = 0; k < corners; ++k)
            angles.push_back(2 * static_cast<double>(kPi) * unit(random));
        std::sort(angles.begin(), angles.end());
        BulgeRing outer;
        for (const double angle : angles) {
            const double radius = 1 + 2 * unit(random);
            const double kind = unit(random);
            const double bulge = kind < 0.3   ? 0
                                 : kind < 0.9 ? 0.8 * unit(random) - 0.3
                                              : 1 + 2 * unit(random); // beyond a half circle
            outer.push_back({radius * std::cos(angle), radius * std::sin(angle), bulge});
        }
        std::vector<BulgeRing> rings = {outer};
        if (unit(random) < 0.4)
            rings.push_back(circle(0.3 * unit(random), 0.3 * unit(random), 0.2 + 0.3 * unit(random),
                                   unit(random) < 0.5));
        if (!findRingContact(rings, 1e-3))
            return rings;
    }
}

TEST(ArcPlasticValues, RandomSectionsAgreeWithTheirChords)
{
    std::mt19937 random(20261222);
    for (int n = 0; n < 150; ++n) {
        const std::vector<BulgeRing> rings = randomSection(random);
        const SectionValues v = arcValues(rings);
        if (!(std::fabs(v.A) > 1e-3))
            continue;
        const PlasticValues &arcs = v.plastic;
        const PlasticValues chords = chordValues(rings, 1e-6);
        const double size = std::max(v.yMax - v.yMin, v.zMax - v.zMin);
        const double area = 10 * 1e-6 * arcPerimeter(rings);
        const std::string name = "section " + std::to_string(n);
        for (const auto &[a, c] :
             std::vector<std::pair<double, double>>{{arcs.yPl, chords.yPl},
                                                    {arcs.zPl, chords.zPl},
                                                    {arcs.etaPl, chords.etaPl},
                                                    {arcs.zetaPl, chords.zetaPl}})
            EXPECT_NEAR(a, c, area * size / v.A + 1e-13 * size) << name;
        for (const auto &[a, c] :
             std::vector<std::pair<double, double>>{{arcs.Wy, chords.Wy},
                                                    {arcs.Wz, chords.Wz},
                                                    {arcs.Weta, chords.Weta},
                                                    {arcs.Wzeta, chords.Wzeta}})
            EXPECT_NEAR(a, c, area * size + 1e-13 * size * v.A) << name;
        // No section yields all over before its farther fibre does.
        EXPECT_GE(std::max(arcs.shapeYTop, arcs.shapeYBottom), 1 - 1e-12) << name;
        EXPECT_GE(std::max(arcs.shapeZRight, arcs.shapeZLeft), 1 - 1e-12) << name;
    }
}

// A circle drawn as an arc all but a ten-millionth of a turn round and a tiny arc that closes
// it: whatever radius the rounded corners and bulges give it, its area tells (A = pi R^2), and
// its plastic modulus is 4 R^3 / 3 about lines through its centroid, in either direction and
// turned.
TEST(ArcPlasticValues, NearlyFullArcKeepsItsDigits)
{
    const double delta = 1e-7;
    for (const double turn : {0.0, 0.3}) {
        const double start = -static_cast<double>(kPi) / 2 + turn;
        auto onCircle = [&](double angle) {
            return std::pair{3 + 2 * std::cos(angle), 4 + 2 * std::sin(angle)};
        };
        const auto [y1, z1] = onCircle(start + delta);
        const auto [y2, z2] = onCircle(start - delta);
        const std::vector<BulgeRing> rings = {
            {{y1, z1, 1 / std::tan(delta / 2)}, {y2, z2, std::tan(delta / 2)}}};
        const SectionValues v = arcValues(rings);
        const long double R = std::sqrt(static_cast<long double>(v.A) / kPi);
        const PlasticValues &p = v.plastic;
        for (const double W : {p.Wy, p.Wz, p.Weta, p.Wzeta})
            EXPECT_LT(relative(W, static_cast<double>(4 * R * R * R / 3)), 1e-15) << turn;
        EXPECT_NEAR(p.yPl, v.ys, 1e-15);
        EXPECT_NEAR(p.zPl, v.zs, 1e-15);
        EXPECT_NEAR(p.etaPl, 0, 1e-15);
        EXPECT_NEAR(p.zetaPl, 0, 1e-15);
    }
}

// Two discs apart are halved by every line of the gap between them; the middle is taken.
TEST(ArcPlasticValues, DiscsApartAreHalvedInTheMiddleOfTheGap)
{
    const SectionValues v = arcValues({circle(0, 0, 1), circle(5, 0, 1)});
    EXPECT_EQ(v.plastic.yPl, 2.5);
    EXPECT_LT(relative(v.plastic.Wz, static_cast<double>(2 * kPi * 2.5)), 1e-15);
    EXPECT_LT(relative(v.plastic.Wy, 2 * 4.0 / 3), 1e-15);
}

} // namespace
