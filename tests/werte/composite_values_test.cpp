// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/elastic/composite_values.h"

#include "section/elastic/arc_section.h"
#include "section/elastic/section_values.h"

#include "exact_rational.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{

constexpr double kUlps = 4;
constexpr std::size_t kOut = RingMaterials::kOutside;
constexpr std::size_t kHole = RingMaterials::kHole;

Rational exact(double value)
{
    return Rational(Dyadic(value));
}

Rational ratio(double numerator, double denominator)
{
    return Rational(Dyadic(numerator), Dyadic(denominator));
}

// The rings of a polygonal section, kept together with the view on them.
struct Polygons {
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    explicit Polygons(const std::vector<std::vector<Corner>> &rings)
    {
        for (const auto &ring : rings) {
            starts.push_back(corners.size());
            corners.insert(corners.end(), ring.begin(), ring.end());
        }
    }
    Rings rings() const { return Rings(corners, starts); }
};

std::vector<Corner> box(double y0, double z0, double b, double h)
{
    return {{y0, z0}, {y0 + b, z0}, {y0 + b, z0 + h}, {y0, z0 + h}};
}

std::vector<Corner> backwards(std::vector<Corner> corners)
{
    std::reverse(corners.begin(), corners.end());
    return corners;
}

std::vector<Corner> wavy(std::size_t n, double cy, double cz)
{
    std::vector<Corner> corners;
    for (std::size_t k = 0; k < n; ++k) {
        const long double t = 2 * 3.141592653589793238462643383279502884L * k / n;
        const long double r = 50 + 7 * std::sin(3 * t) + 3 * std::cos(11 * t);
        corners.push_back(
            {static_cast<double>(cy + r * std::cos(t)), static_cast<double>(cz + r * std::sin(t))});
    }
    return corners;
}

std::vector<Corner> turned(double b, double h, long double degrees, double cy, double cz)
{
    const long double turn = degrees * 3.141592653589793238462643383279502884L / 180;
    const long double c = std::cos(turn);
    const long double s = std::sin(turn);
    std::vector<Corner> corners;
    for (const auto &[u, v] : {std::pair{-b / 2, -h / 2}, std::pair{b / 2, -h / 2},
                               std::pair{b / 2, h / 2}, std::pair{-b / 2, h / 2}})
        corners.push_back(
            {static_cast<double>(cy + c * u - s * v), static_cast<double>(cz + s * u + c * v)});
    return corners;
}

// Whether computed lies within `relative` of expected, relative to |expected|.
testing::AssertionResult close(double computed, long double expected, long double relative)
{
    if (std::fabs(computed - expected) <= relative * std::fabs(expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << computed << " differs from " << static_cast<double>(expected) << " by "
           << static_cast<double>((computed - expected) / expected);
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

#define EXPECT_SAME_BITS(a, b) EXPECT_PRED2(sameBits, a, b) << #a " and " #b

// The sections of the plain values' tests, each ring's part as it has it: material or hole.
struct OneMaterialCase {
    const char *name;
    std::vector<std::vector<Corner>> rings;
    std::vector<bool> holes;
    bool reversed = false;
};

void PrintTo(const OneMaterialCase &c, std::ostream *out)
{
    *out << c.name << (c.reversed ? " reversed" : "");
}

std::vector<OneMaterialCase> oneMaterialCases()
{
    std::vector<OneMaterialCase> all = {
        {"rectangle", {box(0, 0, 0.3, 0.5)}, {false}},
        {"right_triangle", {{{0, 0}, {0.6, 0}, {0, 0.9}}}, {false}},
        {"rotated_rectangle", {turned(2, 6, 30, 3, 4)}, {false}},
        {"l_section", {{{0, 0}, {8, 0}, {8, 1}, {1, 1}, {1, 10}, {0, 10}}}, {false}},
        {"l_section_decimal",
         {{{0, 0}, {0.12, 0}, {0.12, 0.01}, {0.01, 0.01}, {0.01, 0.08}, {0, 0.08}}},
         {false}},
        {"centred_rectangle", {box(-0.15, -0.25, 0.3, 0.5)}, {false}},
        {"far_square", {box(1e6, 1e6, 10, 10)}, {false}},
        {"thousand_corners_far_out", {wavy(1000, 1e5, 1e5)}, {false}},
        {"thousand_corners_on_the_z_axis", {wavy(1000, -3.25e7, 2.5e-3)}, {false}},
        {"hollow_rectangle", {box(0, 0, 0.3, 0.5), box(0.05, 0.1, 0.2, 0.3)}, {false, true}},
        {"clockwise_ring_two_holes_far_out",
         {backwards(box(1e6, 2e6, 10, 8)),
          box(1e6 + 1, 2e6 + 1, 2, 3),
          {{1e6 + 6, 2e6 + 2}, {1e6 + 9, 2e6 + 5}, {1e6 + 5, 2e6 + 7}}},
         {false, true, true}},
    };
    const std::size_t plain = all.size();
    for (std::size_t i = 0; i < plain; ++i) {
        OneMaterialCase reversed = all[i];
        for (auto &ring : reversed.rings)
            ring = backwards(ring);
        reversed.reversed = true;
        all.push_back(reversed);
    }
    return all;
}

// Every ring of one material or a hole in it, the material the given one.
RingMaterials oneMaterial(const std::vector<bool> &holes, const Material &material)
{
    RingMaterials m;
    m.materials = {material};
    for (std::size_t r = 0; r < holes.size(); ++r) {
        m.inside.push_back(holes[r] ? kHole : 0);
        m.parent.push_back(holes[r] ? 0 : kOut);
    }
    return m;
}

// The composite values against today's values of the same section: the transformed values
// are today's, bit for bit, and the stiffnesses those times E.
void expectTodayTimesE(const CompositeValues &c, const SectionValues &v, double E)
{
    EXPECT_SAME_BITS(c.Ai, v.A);
    EXPECT_SAME_BITS(c.A, v.A);
    EXPECT_SAME_BITS(c.ys, v.ys);
    EXPECT_SAME_BITS(c.zs, v.zs);
    EXPECT_SAME_BITS(c.Iyi, v.Iy);
    EXPECT_SAME_BITS(c.Izi, v.Iz);
    EXPECT_SAME_BITS(c.Iyzi, v.Iyz);
    EXPECT_SAME_BITS(c.Ietai, v.Ieta);
    EXPECT_SAME_BITS(c.Izetai, v.Izeta);
    EXPECT_SAME_BITS(c.alpha, v.alpha);
    EXPECT_SAME_BITS(c.EA, E * v.A);
    EXPECT_SAME_BITS(c.EIy, E * v.Iy);
    EXPECT_SAME_BITS(c.EIz, E * v.Iz);
    EXPECT_SAME_BITS(c.EIyz, E * v.Iyz);
    EXPECT_SAME_BITS(c.EIeta, E * v.Ieta);
    EXPECT_SAME_BITS(c.EIzeta, E * v.Izeta);
    ASSERT_EQ(c.parts.size(), 1u);
    const MaterialPart &p = c.parts[0];
    EXPECT_SAME_BITS(p.A, v.A);
    EXPECT_SAME_BITS(p.WyTop, v.WyTop);
    EXPECT_SAME_BITS(p.WyBottom, v.WyBottom);
    EXPECT_SAME_BITS(p.WzRight, v.WzRight);
    EXPECT_SAME_BITS(p.WzLeft, v.WzLeft);
    EXPECT_SAME_BITS(p.yMin, v.yMin);
    EXPECT_SAME_BITS(p.zMax, v.zMax);
    EXPECT_SAME_BITS(p.shareEA, 1.0);
    EXPECT_NEAR(p.shareEIy, 1, 1e-15);
    EXPECT_NEAR(p.shareEIz, 1, 1e-15);
}

class OneMaterial : public testing::TestWithParam<OneMaterialCase>
{
};

// The default material (E = 1), a steel one, and one whose E is a power of two.
TEST_P(OneMaterial, GivesTodaysValuesTimesE)
{
    const Polygons section(GetParam().rings);
    const SectionValues today = sectionValues(section.rings(), GetParam().holes);
    for (const double E : {1.0, 210000.0, 0x1p-7}) {
        SCOPED_TRACE(E);
        const RingMaterials m = oneMaterial(GetParam().holes, {"steel", E, 0.3, {}});
        expectTodayTimesE(compositeValues(section.rings(), m, E), today, E);
    }
}

// Another reference modulus only changes the transformed values, by the ratio of the moduli.
TEST_P(OneMaterial, OtherReferenceScalesTheTransformedValues)
{
    const Polygons section(GetParam().rings);
    const SectionValues today = sectionValues(section.rings(), GetParam().holes);
    const RingMaterials m = oneMaterial(GetParam().holes, {"steel", 210000, 0.3, {}});
    const CompositeValues c = compositeValues(section.rings(), m, 30000);
    EXPECT_DOUBLE_EQ(c.Ai, 7 * today.A);
    EXPECT_DOUBLE_EQ(c.Iyi, 7 * today.Iy);
    EXPECT_DOUBLE_EQ(c.EIz, 210000 * today.Iz);
    EXPECT_DOUBLE_EQ(c.ys, today.ys);
    // The stress of a moment at the fibre does not depend on the reference.
    EXPECT_DOUBLE_EQ(c.parts[0].WyTop, today.WyTop);
}

INSTANTIATE_TEST_SUITE_P(Sections, OneMaterial, testing::ValuesIn(oneMaterialCases()),
                         [](const testing::TestParamInfo<OneMaterialCase> &info) {
                             return std::string(info.param.name) +
                                    (info.param.reversed ? "_reversed" : "");
                         });

// A circle of radius r round (cy, cz): two half circles.
BulgeRing circle(double cy, double cz, double r)
{
    return {{cy - r, cz, 1}, {cy + r, cz, 1}};
}

TEST(OneMaterialWithArcs, GivesTodaysValuesTimesE)
{
    const std::vector<std::vector<BulgeRing>> sections = {
        {circle(0.2, -0.1, 0.05)},
        {circle(1e5, 3, 0.3), circle(1e5, 3, 0.27)},
        {{{0, 0, 0}, {0.4, 0, 0.5}, {0.4, 0.3, 0}, {0, 0.3, -0.25}}},
    };
    for (const auto &rings : sections) {
        std::vector<bool> holes;
        for (const std::size_t depth : nestingDepths(rings))
            holes.push_back(depth % 2 == 1);
        const SectionValues today = arcSectionValues(rings, holes);
        for (const double E : {1.0, 210000.0}) {
            const RingMaterials m = oneMaterial(holes, {"steel", E, 0.3, {}});
            expectTodayTimesE(compositeValues(rings, m, E), today, E);
        }
    }
}

Rational squared(const Rational &x)
{
    return x * x;
}

// Rectangles b wide and h high with their lower left corners at (y0, z0), each of its
// own modulus, summed by their own b h^3 / 12 and the parallel axis theorem.
struct Part {
    double y0, z0, b, h, E;
};
struct ByHand {
    Rational EA, ys, zs, EIy, EIz, EIyz;
};
ByHand byHand(const std::vector<Part> &parts)
{
    Rational EA, ESy, ESz;
    for (const Part &p : parts) {
        const Rational EArea = exact(p.E) * exact(p.b) * exact(p.h);
        EA = EA + EArea;
        ESy = ESy + EArea * (exact(p.y0) + exact(p.b) * ratio(1, 2));
        ESz = ESz + EArea * (exact(p.z0) + exact(p.h) * ratio(1, 2));
    }
    ByHand r{EA, ESy / EA, ESz / EA, {}, {}, {}};
    for (const Part &p : parts) {
        const Rational b = exact(p.b), h = exact(p.h), E = exact(p.E);
        const Rational dy = exact(p.y0) + b * ratio(1, 2) - r.ys;
        const Rational dz = exact(p.z0) + h * ratio(1, 2) - r.zs;
        r.EIy = r.EIy + E * (b * h * h * h * ratio(1, 12) + b * h * squared(dz));
        r.EIz = r.EIz + E * (h * b * b * b * ratio(1, 12) + b * h * squared(dy));
        r.EIyz = r.EIyz + E * b * h * dy * dz;
    }
    return r;
}

long double value(const Rational &x)
{
    return x.toLongDouble();
}

// A bimetal strip: steel 2 mm thick under aluminium 3 mm thick, 10 mm wide, glued along
// their common edge. With t1, t2 the thicknesses, the neutral axis lies at
//   zs = (E1 t1 t1/2 + E2 t2 (t1 + t2/2)) / (E1 t1 + E2 t2)
// and EIy = sum of E_k (b t_k^3 / 12 + b t_k (z_k - zs)^2), z_k the middle of layer k; EIz is
// (E1 t1 + E2 t2) b^3 / 12 and EIyz 0, the strip being symmetric about y = b/2.
TEST(Bimetal, NeutralAxisAndStiffnessByHand)
{
    const double b = 10, t1 = 2, t2 = 3, E1 = 210000, E2 = 70000;
    const Polygons section({box(0, 0, b, t1), box(0, t1, b, t2)});
    RingMaterials m;
    m.materials = {{"steel", E1, 0.3, {}}, {"aluminium", E2, 0.33, {}}};
    m.inside = {0, 1};
    m.parent = {kOut, kOut};
    const CompositeValues c = compositeValues(section.rings(), m, E1);
    const ByHand h = byHand({{0, 0, b, t1, E1}, {0, t1, b, t2, E2}});
    EXPECT_TRUE(withinUlps(c.EA, h.EA, kUlps)) << c.EA;
    EXPECT_TRUE(withinUlps(c.zs, h.zs, kUlps)) << c.zs;
    EXPECT_TRUE(withinUlps(c.ys, h.ys, kUlps)) << c.ys;
    EXPECT_TRUE(withinUlps(c.EIy, h.EIy, kUlps)) << c.EIy;
    EXPECT_TRUE(withinUlps(c.EIz, h.EIz, kUlps)) << c.EIz;
    EXPECT_NEAR(c.EIyz, 0, 1e-15 * c.EIy);
    // The strip bends more stiffly about z: the eta axis is the z axis.
    EXPECT_EQ(c.alpha, 90);
    EXPECT_TRUE(withinUlps(c.EIeta, h.EIz, kUlps)) << c.EIeta;
    EXPECT_TRUE(withinUlps(c.EIzeta, h.EIy, kUlps)) << c.EIzeta;
    // Referred to steel, the aluminium counts with a third of its area.
    EXPECT_TRUE(withinUlps(c.Ai, exact(b) * (exact(t1) + exact(t2) * ratio(1, 3)), kUlps)) << c.Ai;
    EXPECT_EQ(c.A, b * (t1 + t2));

    ASSERT_EQ(c.parts.size(), 2u);
    const MaterialPart &steel = c.parts[0], &alu = c.parts[1];
    EXPECT_EQ(steel.rings, std::vector<std::size_t>{0});
    EXPECT_EQ(alu.rings, std::vector<std::size_t>{1});
    EXPECT_EQ(steel.A, b * t1);
    EXPECT_EQ(alu.A, b * t2);
    EXPECT_TRUE(close(steel.shareEA, value(exact(E1 * b * t1) / h.EA), 1e-15));
    EXPECT_TRUE(close(steel.shareEA + alu.shareEA, 1, 1e-15));
    EXPECT_TRUE(close(steel.shareEIy + alu.shareEIy, 1, 1e-15));
    EXPECT_TRUE(close(steel.shareEIz, value(exact(E1 * t1) / exact(E1 * t1 + E2 * t2)), 1e-15));
    // sigma = M E_k (z - zs) / EIy: at the top of the aluminium and the bottom of the steel,
    // and at the steel's top, the glued edge, where the steel is at its highest.
    const long double EIy = value(h.EIy), zs = value(h.zs);
    EXPECT_TRUE(close(alu.WyTop, EIy / (E2 * (t1 + t2 - zs)), 1e-14));
    EXPECT_TRUE(close(steel.WyBottom, EIy / (E1 * zs), 1e-14));
    EXPECT_TRUE(close(steel.WyTop, EIy / (E1 * (t1 - zs)), 1e-14));
    EXPECT_TRUE(close(alu.WzRight, value(h.EIz) / (E2 * b / 2), 1e-14));
    // About the principal axes, eta being z and zeta y.
    EXPECT_TRUE(close(alu.Weta, value(h.EIz) / (E2 * b / 2), 1e-14));
    EXPECT_TRUE(close(alu.Wzeta, EIy / (E2 * (t1 + t2 - zs)), 1e-14));

    // Referred to the aluminium: the same stiffnesses and moduli, three times the area.
    const CompositeValues toAlu = compositeValues(section.rings(), m, E2);
    EXPECT_DOUBLE_EQ(toAlu.EIy, c.EIy);
    EXPECT_DOUBLE_EQ(toAlu.Ai, 3 * c.Ai);
    EXPECT_DOUBLE_EQ(toAlu.parts[1].WyTop, alu.WyTop);
}

// A half disc of radius r on its flat side, of a material twice the reference: its
// centroid 4 r / (3 pi) above the flat side, Iy = (pi / 8 - 8 / (9 pi)) r^4 about it and
// Iz = pi r^4 / 8. Its farthest fibres are the arc's top and its ends, and the stress there
// is E M d / EI, whatever the reference: W = I / d of the geometry.
TEST(HalfDisc, ArcReachesBeyondItsEnds)
{
    const double r = 0.25;
    const std::vector<BulgeRing> rings = {{{-r, 0, 0}, {r, 0, 1}}};
    RingMaterials m;
    m.materials = {{"steel", 2, 0.3, {}}};
    m.inside = {0};
    m.parent = {kOut};
    const CompositeValues c = compositeValues(rings, m, 1);
    const long double pi = 3.141592653589793238462643383279502884L;
    const long double r4 = static_cast<long double>(r) * r * r * r;
    const long double zc = 4 * r / (3 * pi);
    const long double Iy = (pi / 8 - 8 / (9 * pi)) * r4, Iz = pi * r4 / 8;
    EXPECT_TRUE(close(c.zs, zc, 1e-15));
    EXPECT_TRUE(close(c.EIy, 2 * Iy, 1e-14));
    EXPECT_TRUE(close(c.Iyi, 2 * Iy, 1e-14));
    // It bends more stiffly about z: eta is the z axis, zeta points along -y.
    EXPECT_EQ(c.alpha, 90);
    ASSERT_EQ(c.parts.size(), 1u);
    const MaterialPart &p = c.parts[0];
    EXPECT_TRUE(close(p.WyTop, Iy / (r - zc), 1e-14));
    EXPECT_TRUE(close(p.WyBottom, Iy / zc, 1e-14));
    EXPECT_TRUE(close(p.WzRight, Iz / r, 1e-14));
    EXPECT_TRUE(close(p.Weta, Iz / r, 1e-14));
    EXPECT_TRUE(close(p.Wzeta, Iy / (r - zc), 1e-14));
}

// A steel tube filled with concrete. For circles of radii R (outside) and r (the core)
//   EI = Es pi (R^4 - r^4) / 4 + Ec pi r^4 / 4, EA = Es pi (R^2 - r^2) + Ec pi r^2,
// the same about every axis through the centre, which is the elastic centroid.
TEST(ConcreteFilledTube, StiffnessOfTheCircles)
{
    const double R = 0.1635, r = 0.1535, Es = 210000e6, Ec = 33000e6;
    const double cy = 0.5, cz = 2;
    const std::vector<BulgeRing> rings = {circle(cy, cz, R), circle(cy, cz, r)};
    RingMaterials m;
    m.materials = {{"S355", Es, 0.3, 355e6}, {"C30/37", Ec, 0.2, {}}};
    m.inside = {0, 1};
    m.parent = {kOut, 0};
    const CompositeValues c = compositeValues(rings, m, Es);
    const long double pi = 3.141592653589793238462643383279502884L;
    const long double R2 = static_cast<long double>(R) * R, r2 = static_cast<long double>(r) * r;
    const long double EI = Es * pi * (R2 * R2 - r2 * r2) / 4 + Ec * pi * r2 * r2 / 4;
    const long double EA = Es * pi * (R2 - r2) + Ec * pi * r2;
    EXPECT_TRUE(close(c.EA, EA, 1e-14));
    EXPECT_TRUE(close(c.EIy, EI, 1e-14));
    EXPECT_TRUE(close(c.EIz, EI, 1e-14));
    EXPECT_TRUE(close(c.EIeta, EI, 1e-14));
    EXPECT_TRUE(close(c.EIzeta, EI, 1e-14));
    EXPECT_NEAR(c.EIyz, 0, 1e-14 * c.EIy);
    EXPECT_TRUE(close(c.ys, cy, 1e-15));
    EXPECT_TRUE(close(c.zs, cz, 1e-15));
    EXPECT_TRUE(close(c.A, pi * R2, 1e-14));

    ASSERT_EQ(c.parts.size(), 2u);
    const MaterialPart &steel = c.parts[0], &concrete = c.parts[1];
    EXPECT_TRUE(close(steel.A, pi * (R2 - r2), 1e-13));
    EXPECT_TRUE(close(concrete.A, pi * r2, 1e-14));
    EXPECT_TRUE(close(concrete.shareEIy, Ec * pi * r2 * r2 / 4 / EI, 1e-14));
    EXPECT_TRUE(close(steel.shareEA, Es * pi * (R2 - r2) / EA, 1e-13));
    // The farthest fibres: the tube's outside for the steel, the core's for the concrete,
    // in every direction, the arcs' outermost points included.
    for (const double W :
         {steel.WyTop, steel.WyBottom, steel.WzLeft, steel.WzRight, steel.Weta, steel.Wzeta})
        EXPECT_TRUE(close(W, EI / (Es * R), 1e-13));
    for (const double W : {concrete.WyTop, concrete.WyBottom, concrete.WzLeft, concrete.WzRight,
                           concrete.Weta, concrete.Wzeta})
        EXPECT_TRUE(close(W, EI / (Ec * r), 1e-13));
}

// An IPE 300 without its roots (b = 150, h = 300, tf = 10.7, tw = 7.1, mm) under a concrete
// slab 1000 wide and 150 thick, resting on its top flange. The transformed section referred to
// steel, as the textbooks set it up: the slab counts with its area times n = Ec / Es, at its
// own centroid;
//   Ai = As + n Ac, zi = (As zs + n Ac zc) / Ai,
//   Ii = Is + As (zs - zi)^2 + n (Ic + Ac (zc - zi)^2),
// Is the I's own moment from its three plates. The stress at the slab's top is
// n M (zTop - zi) / Ii, at the I's bottom flange M zi / Ii.
TEST(SlabOnI, TransformedSectionByHand)
{
    const double b = 150, h = 300, tf = 10.7, tw = 7.1, bc = 1000, hc = 150;
    const double Es = 210000, Ec = 33000;
    const double y1 = -b / 2, y2 = -tw / 2, y3 = tw / 2, y4 = b / 2, z1 = tf, z2 = h - tf;
    const std::vector<Corner> steel = {{y1, 0}, {y4, 0}, {y4, z1}, {y3, z1}, {y3, z2}, {y4, z2},
                                       {y4, h}, {y1, h}, {y1, z2}, {y2, z2}, {y2, z1}, {y1, z1}};
    const Polygons section({steel, box(-bc / 2, h, bc, hc)});
    RingMaterials m;
    m.materials = {{"steel", Es, 0.3, {}}, {"concrete", Ec, 0.2, {}}};
    m.inside = {0, 1};
    m.parent = {kOut, kOut};
    const CompositeValues c = compositeValues(section.rings(), m, Es);

    // In long double: the decimal plates would make exact fractions of unwieldy size.
    using L = long double;
    const L n = L{Ec} / Es;
    const L As = 2 * L{b} * tf + L{tw} * (z2 - z1);
    const L zsSteel = L{h} / 2; // the I is symmetric
    const L Is = L{b} * h * h * h / 12 - (L{b} - tw) * (z2 - z1) * (z2 - z1) * (z2 - z1) / 12;
    const L Ac = L{bc} * hc;
    const L zc = h + L{hc} / 2;
    const L Ic = L{bc} * hc * hc * hc / 12;
    const L Ai = As + n * Ac;
    const L zi = (As * zsSteel + n * Ac * zc) / Ai;
    const L Ii = Is + As * (zsSteel - zi) * (zsSteel - zi) + n * (Ic + Ac * (zc - zi) * (zc - zi));
    const L Izi =
        L{tf} * b * b * b / 6 + (L{z2} - z1) * tw * tw * tw / 12 + n * hc * bc * bc * bc / 12;
    EXPECT_TRUE(close(c.Ai, Ai, 1e-15));
    EXPECT_TRUE(close(c.zs, zi, 1e-15));
    EXPECT_TRUE(close(c.Iyi, Ii, 1e-15));
    EXPECT_TRUE(close(c.Izi, Izi, 1e-15));
    EXPECT_TRUE(close(c.EIy, Es * Ii, 1e-15));
    EXPECT_TRUE(close(c.EA, Es * Ai, 1e-15));
    EXPECT_NEAR(c.ys, 0, 1e-15 * bc);
    ASSERT_EQ(c.parts.size(), 2u);
    const MaterialPart &I = c.parts[0], &slab = c.parts[1];
    EXPECT_TRUE(close(slab.WyTop, Ii / (n * (h + hc - zi)), 1e-15));
    EXPECT_TRUE(close(I.WyBottom, Ii / zi, 1e-15));
    EXPECT_TRUE(close(I.WyTop, Ii / (h - zi), 1e-15));
    EXPECT_TRUE(close(slab.WzRight, Izi / (n * bc / 2), 1e-15));
    EXPECT_TRUE(close(I.WzRight, Izi / (b / 2), 1e-15));
}

// A glulam beam 120 wide and 400 high with a steel plate 10 thick and 200 high let into it,
// its centre 150 above the beam's bottom. The plate replaces the timber it covers, so it
// weighs Es - Et over its own area:
//   EA = Et b h + (Es - Et) t hp, zs = (Et b h h/2 + (Es - Et) t hp zp) / EA,
//   EIy = Et (b h^3/12 + b h (h/2 - zs)^2) + (Es - Et) (t hp^3/12 + t hp (zp - zs)^2).
TEST(TimberWithSteelPlate, InclusionReplacesWhatItCovers)
{
    const double b = 120, h = 400, t = 10, hp = 200, zp = 150, Et = 11600, Es = 210000;
    const std::vector<Part> hand = {{0, 0, b, h, Et}, {b / 2 - t / 2, zp - hp / 2, t, hp, Es - Et}};
    const Polygons section({box(0, 0, b, h), box(b / 2 - t / 2, zp - hp / 2, t, hp)});
    RingMaterials m;
    m.materials = {{"GL24h", Et, 0, {}}, {"S235", Es, 0.3, {}}};
    m.inside = {0, 1};
    m.parent = {kOut, 0};
    const CompositeValues c = compositeValues(section.rings(), m, Et);
    const ByHand e = byHand(hand);
    EXPECT_TRUE(withinUlps(c.EA, e.EA, kUlps)) << c.EA;
    EXPECT_TRUE(withinUlps(c.zs, e.zs, kUlps)) << c.zs;
    EXPECT_TRUE(withinUlps(c.ys, e.ys, kUlps)) << c.ys;
    EXPECT_TRUE(withinUlps(c.EIy, e.EIy, kUlps)) << c.EIy;
    EXPECT_TRUE(withinUlps(c.EIz, e.EIz, kUlps)) << c.EIz;
    EXPECT_EQ(c.A, b * h);
    ASSERT_EQ(c.parts.size(), 2u);
    const MaterialPart &timber = c.parts[0], &plate = c.parts[1];
    EXPECT_EQ(timber.A, b * h - t * hp);
    EXPECT_EQ(plate.A, t * hp);
    EXPECT_TRUE(close(plate.shareEA, value(exact(Es * t * hp) / e.EA), 1e-15));
    EXPECT_TRUE(close(timber.shareEIy + plate.shareEIy, 1, 1e-15));
    // The plate's own fibres, not the beam's, bound its stresses.
    EXPECT_TRUE(withinUlps(plate.WyTop, e.EIy / (exact(Es) * (exact(zp + hp / 2) - e.zs)), kUlps));
    EXPECT_TRUE(
        withinUlps(plate.WyBottom, e.EIy / (exact(Es) * (e.zs - exact(zp - hp / 2))), kUlps));
    EXPECT_TRUE(withinUlps(timber.WyTop, e.EIy / (exact(Et) * (exact(h) - e.zs)), kUlps));
}

// An island of one material in a hole of another counts with its own modulus alone, and the
// hole takes away the outer material only.
TEST(Nesting, IslandInAHoleCountsWithItsOwnModulus)
{
    const double E1 = 3, E2 = 5;
    const Polygons section({box(0, 0, 10, 10), box(2, 2, 6, 6), box(4, 4, 2, 2)});
    RingMaterials m;
    m.materials = {{"a", E1, 0, {}}, {"b", E2, 0, {}}};
    m.inside = {0, kHole, 1};
    m.parent = {kOut, 0, 1};
    const CompositeValues c = compositeValues(section.rings(), m, 1);
    const ByHand ring = byHand({{0, 0, 10, 10, E1}, {2, 2, 6, 6, -E1}, {4, 4, 2, 2, E2}});
    EXPECT_TRUE(withinUlps(c.EA, ring.EA, kUlps)) << c.EA;
    EXPECT_TRUE(withinUlps(c.EIy, ring.EIy, kUlps)) << c.EIy;
    EXPECT_EQ(c.A, 100 - 36 + 4);
    ASSERT_EQ(c.parts.size(), 2u);
    EXPECT_EQ(c.parts[0].A, 64);
    EXPECT_EQ(c.parts[1].A, 4);
    EXPECT_EQ(c.parts[1].rings, std::vector<std::size_t>{2});
}

} // namespace
