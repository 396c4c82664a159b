// SPDX-License-Identifier: GPL-3.0-or-later

// Every kind of standard shape against closed forms derived here from rectangles, discs and
// the fillet's spandrel, none of which goes through the arcs' segment formulas that the
// program integrates with.

#include "section/shapes/standard_shape.h"

#include "analysis/extended.h"
#include "section/elastic/arc_section.h"
#include "section/plastic/arc_plastic.h"
#include "werte/shape_option.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// The integrals of a region about the origin: A, the first moments of y and z, the second
// moments of y and z and the product moment.
struct Integrals {
    Extended a = 0, y = 0, z = 0, yy = 0, zz = 0, yz = 0;

    Integrals operator+(const Integrals &o) const
    {
        return {a + o.a, y + o.y, z + o.z, yy + o.yy, zz + o.zz, yz + o.yz};
    }
    Integrals operator-(const Integrals &o) const
    {
        return {a - o.a, y - o.y, z - o.z, yy - o.yy, zz - o.zz, yz - o.yz};
    }
};

// [y0, y1] x [z0, z1]: each integral factors into one of y times one of z.
Integrals rectangle(Extended y0, Extended z0, Extended y1, Extended z1)
{
    const Extended w = y1 - y0, h = z1 - z0;
    return {w * h,
            h * (y1 * y1 - y0 * y0) / 2,
            w * (z1 * z1 - z0 * z0) / 2,
            h * (y1 * y1 * y1 - y0 * y0 * y0) / 3,
            w * (z1 * z1 * z1 - z0 * z0 * z0) / 3,
            (y1 * y1 - y0 * y0) * (z1 * z1 - z0 * z0) / 4};
}

Integrals centred(Extended w, Extended h)
{
    return rectangle(-w / 2, -h / 2, w / 2, h / 2);
}

// The disc of radius R about (cy, cz): its own moments pi R^4 / 4 and the parallel axes.
Integrals disc(Extended cy, Extended cz, Extended R)
{
    const Extended a = kPi * R * R, own = kPi * R * R * R * R / 4;
    return {a, a * cy, a * cz, a * cy * cy + own, a * cz * cz + own, a * cy * cz};
}

// The spandrel of a right-angled corner at (cy, cz) whose edges run along +sy and +sz
// (sy, sz = +-1): the square r by r less the quarter disc of radius r about its far corner.
// In the corner's own coordinates u, v in [0, r], with w = u - r, x = v - r over the quarter
// disc (w, x in [-r, 0]), whose area is pi r^2 / 4, whose first moment of w is
// -(pi r^2 / 4)(4 r / (3 pi)) = -r^3 / 3, second pi r^4 / 16, and product moment of w and x
// (r^4 / 4) [sin^2 / 2] from pi to 3 pi / 2 = r^4 / 8:
//   area      r^2 - pi r^2 / 4                                  = (1 - pi / 4) r^2
//   int u     r^3 / 2 - (pi r^3 / 4 - r^3 / 3)                   = (5/6 - pi / 4) r^3
//   int u^2   r^4 / 3 - (pi r^4 / 4 - 2 r^4 / 3 + pi r^4 / 16)   = (1 - 5 pi / 16) r^4
//   int u v   r^4 / 4 - (pi r^4 / 4 - 2 r^4 / 3 + r^4 / 8)       = (19/24 - pi / 4) r^4
// (its centroid lies (5/6 - pi/4) / (1 - pi/4) r = 0.2234 r from both edges), then moved to
// y = cy + sy u, z = cz + sz v.
Integrals spandrel(Extended cy, Extended cz, int sy, int sz, Extended r)
{
    const Extended a = (1 - kPi / 4) * r * r;
    const Extended u = (Extended(5) / 6 - kPi / 4) * r * r * r;
    const Extended uu = (1 - 5 * kPi / 16) * r * r * r * r;
    const Extended uv = (Extended(19) / 24 - kPi / 4) * r * r * r * r;
    return {a,
            cy * a + sy * u,
            cz * a + sz * u,
            cy * cy * a + 2 * cy * sy * u + uu,
            cz * cz * a + 2 * cz * sz * u + uu,
            cy * cz * a + (cy * sz + cz * sy) * u + sy * sz * uv};
}

// A rectangle b by h about the origin with its four corners rounded with radius r.
Integrals roundedRectangle(Extended b, Extended h, Extended r)
{
    Integrals result = centred(b, h);
    for (const int sy : {-1, 1})
        for (const int sz : {-1, 1})
            result = result - spandrel(sy * b / 2, sz * h / 2, -sy, -sz, r);
    return result;
}

// The I with flanges bo by tfo and bu by tfu, web tw, root radius r.
Integrals iSection(Extended h, Extended bo, Extended tfo, Extended bu, Extended tfu, Extended tw,
                   Extended r)
{
    Integrals result = rectangle(-bo / 2, h / 2 - tfo, bo / 2, h / 2) +
                       rectangle(-bu / 2, -h / 2, bu / 2, -h / 2 + tfu) +
                       rectangle(-tw / 2, -h / 2 + tfu, tw / 2, h / 2 - tfo);
    for (const int side : {-1, 1})
        result = result + spandrel(side * tw / 2, h / 2 - tfo, side, -1, r) +
                 spandrel(side * tw / 2, -h / 2 + tfu, side, 1, r);
    return result;
}

struct ClosedForm {
    const char *name;
    const char *shape; // as --shape takes it
    Integrals integrals;
};

// The dimensions are not round in binary (7.1, 10.7) where the table's sections have them, so
// that the coordinates the program rounds once are checked as well.
std::vector<ClosedForm> closedForms()
{
    const Extended d71 = 7.1, d107 = 10.7;
    return {
        {"rectangle", "rechteck:b=20,h=10.5", centred(20, 10.5)},
        {"circle", "kreis:d=12.7", disc(0, 0, Extended(12.7) / 2)},
        {"tube", "rohr:d=168.3,t=7.1",
         disc(0, 0, Extended(168.3) / 2) - disc(0, 0, Extended(168.3) / 2 - d71)},
        // The hole b - 2t by h - 2t with its own radius.
        {"rectangular hollow", "kasten:b=200,h=100,t=10,ra=25,ri=15",
         roundedRectangle(200, 100, 25) - roundedRectangle(180, 80, 15)},
        {"rectangular hollow, sharp corners", "kasten:b=60,h=90,t=4,ra=0,ri=0",
         centred(60, 90) - centred(52, 82)},
        {"I, equal flanges (IPE 300)", "i:h=300,b=150,tw=7.1,tf=10.7,r=15",
         iSection(300, 150, d107, 150, d107, d71, 15)},
        {"I, unequal flanges", "i:h=400,bo=200,tfo=20,bu=300,tfu=30,tw=10,r=20",
         iSection(400, 200, 20, 300, 30, 10, 20)},
        {"I without root radius", "i:h=100,b=50,tw=5,tf=8,r=0", iSection(100, 50, 8, 50, 8, 5, 0)},
        // Web [-40, -34] on the left, flanges to 40, fillets in the two inner corners.
        {"channel", "u:h=200,b=80,tw=6,tf=11,r=13",
         rectangle(-40, -100, -34, 100) + rectangle(-34, 89, 40, 100) +
             rectangle(-34, -100, 40, -89) + spandrel(-34, 89, 1, -1, 13) +
             spandrel(-34, -89, 1, 1, 13)},
        // Flange [39, 50] on top, web [-5.5, 5.5] below.
        {"T", "t:h=100,b=100,tw=11,tf=11,r=10",
         rectangle(-50, 39, 50, 50) + rectangle(-5.5, -50, 5.5, 39) + spandrel(5.5, 39, 1, -1, 10) +
             spandrel(-5.5, 39, -1, -1, 10)},
        // Legs 120 high on the left and 80 wide at the bottom, 8 thick: the root's spandrel
        // added, the two toes' taken away.
        {"angle", "l:h=120,b=80,t=8,r1=11,r2=5.5",
         rectangle(-40, -60, -32, 60) + rectangle(-32, -60, 40, -52) +
             spandrel(-32, -52, 1, 1, 11) - spandrel(40, -52, -1, -1, 5.5) -
             spandrel(-32, 60, -1, -1, 5.5)},
        // Web [-4, 4]; bottom flange to 80 - 4 = 76, top flange to -76.
        {"Z", "z:h=200,b=80,tw=8,tf=12,r=10",
         rectangle(-4, -100, 4, 100) + rectangle(4, -100, 76, -88) + rectangle(-76, 88, -4, 100) +
             spandrel(4, -88, 1, 1, 10) + spandrel(-4, 88, -1, -1, 10)},
    };
}

SectionValues valuesOf(const std::string &shape)
{
    return arcSectionValues(shapeRings(parseShape(shape)));
}

void PrintTo(const ClosedForm &form, std::ostream *out)
{
    *out << form.shape;
}

class KindClosedForm : public testing::TestWithParam<ClosedForm>
{
};

TEST_P(KindClosedForm, AreaCentroidAndMomentsToTheLastDigits)
{
    const ClosedForm &expected = GetParam();
    const SectionValues v = valuesOf(expected.shape);
    const Integrals &c = expected.integrals;
    const Extended ys = c.y / c.a, zs = c.z / c.a;
    const Extended Iy = c.zz - c.a * zs * zs, Iz = c.yy - c.a * ys * ys;
    const Extended Iyz = c.yz - c.a * ys * zs;
    const double size = std::max(v.yMax - v.yMin, v.zMax - v.zMin);
    const double moment = std::max(v.Iy, v.Iz);
    constexpr double kRelative = 1e-13;
    EXPECT_NEAR(v.A, static_cast<double>(c.a), kRelative * v.A);
    EXPECT_NEAR(v.ys, static_cast<double>(ys), kRelative * size);
    EXPECT_NEAR(v.zs, static_cast<double>(zs), kRelative * size);
    EXPECT_NEAR(v.Iy, static_cast<double>(Iy), kRelative * v.Iy);
    EXPECT_NEAR(v.Iz, static_cast<double>(Iz), kRelative * v.Iz);
    EXPECT_NEAR(v.Iyz, static_cast<double>(Iyz), kRelative * moment);
    EXPECT_NEAR(v.Iy0, static_cast<double>(c.zz), kRelative * v.Iy0);
    EXPECT_NEAR(v.Iz0, static_cast<double>(c.yy), kRelative * v.Iz0);
    // The middle of the box at the origin, as documented.
    EXPECT_EQ(v.yMin, -v.yMax);
    EXPECT_EQ(v.zMin, -v.zMax);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindClosedForm, testing::ValuesIn(closedForms()),
                         [](const testing::TestParamInfo<ClosedForm> &info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(StandardShape, RingsRunCounterClockwiseRoundTheirHoles)
{
    const std::vector<BulgeRing> tube = shapeRings(parseShape("rohr:d=100,t=5"));
    ASSERT_EQ(tube.size(), 2u);
    EXPECT_GT(static_cast<double>(ringIntegrals(tube[0], 0, 0).A), 0);
    EXPECT_LT(static_cast<double>(ringIntegrals(tube[1], 0, 0).A), 0);
    const std::vector<BulgeRing> box =
        shapeRings(parseShape("kasten:b=200,h=100,t=10,ra=25,ri=15"));
    ASSERT_EQ(box.size(), 2u);
    // Four arcs a ring, each a quarter circle.
    for (const BulgeRing &ring : box) {
        int arcs = 0;
        for (const BulgeVertex &v : ring)
            if (v.bulge != 0) {
                ++arcs;
                EXPECT_DOUBLE_EQ(std::fabs(v.bulge), std::sqrt(2.0) - 1);
            }
        EXPECT_EQ(arcs, 4);
    }
    EXPECT_EQ(nestingDepths(box), (std::vector<std::size_t>{0, 1}));
}

// The I's perimeter, the surface of a metre of beam that the tables give as well: its straight
// outline 4 b + 2 h - 2 tw with each of the four fillets taking 2 r and giving a quarter circle
// pi r / 2. For the IPE 300, 1160.048 mm (the tables' 1.16 m^2/m).
TEST(StandardShape, PerimeterOfTheI)
{
    const Extended b = 150, h = 300, tw = 7.1, r = 15;
    const Extended expected = 4 * b + 2 * h - 2 * tw + 4 * r * (kPi / 2 - 2);
    const std::vector<BulgeRing> rings =
        shapeRings(parseShape("i:h=300,b=150,tw=7.1,tf=10.7,r=15"));
    EXPECT_NEAR(arcPerimeter(rings), static_cast<double>(expected), 1e-13 * 1160);
}

// The plastic moduli by hand. The I's halving axes are its axes of symmetry; about z = 0 each
// half holds a flange at (h - tf) / 2, half the web between the flanges at (h - 2 tf) / 4 and
// two fillets whose centroids lie (5/6 - pi/4) r^3 / A_f inside the flange's underside:
//   Wpl,y = b tf (h - tf) + tw (h - 2 tf)^2 / 4 + 4 [(1 - pi/4) r^2 (h/2 - tf) - (5/6 - pi/4) r^3]
//   Wpl,z = b^2 tf / 2 + (h - 2 tf) tw^2 / 4 + 4 [(1 - pi/4) r^2 tw / 2 + (5/6 - pi/4) r^3].
// The channel halves about z = 0 as well, with two fillets; about an axis y = p (measured from
// its back) that lies in the flanges beyond the fillets, the area left of it is
// tw h + 2 A_f + 2 tf (p - tw), which is A / 2 at p = tw + (A / 2 - tw h - 2 A_f) / (2 tf), and
//   Wpl,z = tw h (p - tw / 2) + 2 [A_f (p - tw) - (5/6 - pi/4) r^3] + tf (p - tw)^2 + tf (b - p)^2.
TEST(StandardShape, PlasticModuliOfTheIAndTheChannelByHand)
{
    const auto plastic = [](const std::string &shape) {
        const std::vector<BulgeRing> rings = shapeRings(parseShape(shape));
        const std::vector<bool> holes(rings.size(), false);
        return arcPlasticValues(rings, holes, arcSectionValues(rings, holes));
    };
    const Extended fillet = 1 - kPi / 4, lever = Extended(5) / 6 - kPi / 4;
    {
        const Extended h = 300, b = 150, tw = 7.1, tf = 10.7, r = 15;
        const PlasticValues p = plastic("i:h=300,b=150,tw=7.1,tf=10.7,r=15");
        const Extended wy = b * tf * (h - tf) + tw * (h - 2 * tf) * (h - 2 * tf) / 4 +
                            4 * (fillet * r * r * (h / 2 - tf) - lever * r * r * r);
        const Extended wz = b * b * tf / 2 + (h - 2 * tf) * tw * tw / 4 +
                            4 * (fillet * r * r * tw / 2 + lever * r * r * r);
        EXPECT_NEAR(p.Wy, static_cast<double>(wy), 1e-13 * p.Wy);
        EXPECT_NEAR(p.Wz, static_cast<double>(wz), 1e-13 * p.Wz);
        EXPECT_NEAR(p.zPl, 0, 3e-11);
        EXPECT_NEAR(p.yPl, 0, 3e-11);
    }
    {
        // Wide flanges, so that the axis parallel to z lies in them.
        const Extended h = 100, b = 100, tw = 5, tf = 10, r = 5;
        const PlasticValues p = plastic("u:h=100,b=100,tw=5,tf=10,r=5");
        const Extended af = fillet * r * r;
        const Extended area = tw * h + 2 * tf * (b - tw) + 2 * af;
        const Extended at = tw + (area / 2 - tw * h - 2 * af) / (2 * tf);
        ASSERT_GT(at, tw + r); // the axis lies beyond the fillets, as the formula takes it
        const Extended wy = b * tf * (h - tf) + tw * (h - 2 * tf) * (h - 2 * tf) / 4 +
                            2 * (af * (h / 2 - tf) - lever * r * r * r);
        const Extended wz = tw * h * (at - tw / 2) + 2 * (af * (at - tw) - lever * r * r * r) +
                            tf * (at - tw) * (at - tw) + tf * (b - at) * (b - at);
        EXPECT_NEAR(p.Wy, static_cast<double>(wy), 1e-13 * p.Wy);
        EXPECT_NEAR(p.Wz, static_cast<double>(wz), 1e-13 * p.Wz);
        EXPECT_NEAR(p.yPl, static_cast<double>(at - b / 2), 1e-11);
    }
}

struct Impossible {
    const char *shape;
    const char *message;
    ShapeFault::Kind kind;
};

void PrintTo(const Impossible &row, std::ostream *out)
{
    *out << row.shape;
}

class ImpossibleShape : public testing::TestWithParam<Impossible>
{
};

TEST_P(ImpossibleShape, IsRefusedNamingTheDimension)
{
    try {
        shapeRings(parseShape(GetParam().shape));
        ADD_FAILURE() << "built " << GetParam().shape;
    } catch (const ShapeError &error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
        EXPECT_EQ(error.fault().kind, GetParam().kind);
    }
}

using K = ShapeFault::Kind;
INSTANTIATE_TEST_SUITE_P(
    Table, ImpossibleShape,
    testing::Values(
        Impossible{"rechteck:b=0,h=1", "b = 0 must be above 0", K::NotPositive},
        Impossible{"kreis:d=-2", "d = -2 must be above 0", K::NotPositive},
        Impossible{"rohr:d=100,t=50", "t = 50 must be less than d / 2 = 50", K::NotBelow},
        Impossible{"kasten:b=100,h=50,t=25,ra=0,ri=0", "t = 25 must be less than h / 2 = 25",
                   K::NotBelow},
        Impossible{"kasten:b=40,h=50,t=5,ra=10,ri=15",
                   "ri = 15 is too large to fit: it must be less than b / 2 - t = 15", K::NoRoom},
        Impossible{"kasten:b=100,h=50,t=2,ra=20,ri=0",
                   "ra = 20 is too large to fit: it must be less than ri + (2 + sqrt 2) t = "
                   "6.82842712474619",
                   K::NoRoom},
        Impossible{"kasten:b=100,h=50,t=5,ra=-1,ri=0", "ra = -1 must not be negative", K::Negative},
        Impossible{"i:h=300,b=150,tw=7.1,tf=150,r=15", "tf = 150 must be less than h / 2 = 150",
                   K::NotBelow},
        Impossible{"i:h=300,b=150,tw=150,tf=10,r=0", "tw = 150 must be less than b = 150",
                   K::NotBelow},
        Impossible{"i:h=300,b=150,tw=7.1,tf=10.7,r=80",
                   "r = 80 is too large to fit: it must be less than (b - tw) / 2 = 71.45",
                   K::NoRoom},
        Impossible{"i:h=100,b=300,tw=10,tf=30,r=20",
                   "r = 20 is too large to fit: it must be less than (h - 2 tf) / 2 = 20",
                   K::NoRoom},
        Impossible{"i:h=300,bo=150,tfo=100,bu=150,tfu=200,tw=7,r=0",
                   "tfo + tfu = 300 must be less than h = 300", K::NotBelow},
        Impossible{"i:h=300,bo=150,tfo=10,bu=50,tfu=10,tw=7,r=30",
                   "r = 30 is too large to fit: it must be less than (bu - tw) / 2 = 21.5",
                   K::NoRoom},
        Impossible{"u:h=200,b=80,tw=6,tf=11,r=74",
                   "r = 74 is too large to fit: it must be less than b - tw = 74", K::NoRoom},
        Impossible{"t:h=100,b=100,tw=11,tf=100,r=0", "tf = 100 must be less than h = 100",
                   K::NotBelow},
        Impossible{"l:h=100,b=100,t=10,r1=12,r2=10",
                   "r2 = 10 is too large to fit: it must be less than t = 10", K::NoRoom},
        Impossible{"l:h=100,b=30,t=10,r1=12,r2=8",
                   "r1 + r2 = 20 is too large to fit: it must be less than b - t = 20", K::NoRoom},
        Impossible{"z:h=200,b=80,tw=8,tf=100,r=0", "tf = 100 must be less than h / 2 = 100",
                   K::NotBelow},
        Impossible{"z:h=200,b=80,tw=8,tf=12,r=-0.5", "r = -0.5 must not be negative",
                   K::Negative}));

} // namespace
