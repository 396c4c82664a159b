// SPDX-License-Identifier: GPL-3.0-or-later

#include "composite_sections.h"
#include "section/fem/material_regions.h"
#include "section/fem/mesh.h"
#include "section/fem/section_rings.h"
#include "section/fem/size_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace sections;
using torsion::CompositeResult;
using torsion::Options;

namespace
{

const Material steel{"steel", 210000, 0.3, 355};
const Material steelS460{"steel S460", 210000, 0.3, 460};
const Material alu{"alu", 70000, 0.33, std::nullopt};
const Material concrete{"concrete", 33000, 0.2, std::nullopt};
const Material timber{"timber", 11000, 0.45, std::nullopt};

double relative(double value, double reference)
{
    return std::fabs(value / reference - 1);
}

// A square tube b wide, its wall t thick, split at y = b / 2 into a left and a right half.
std::vector<Ring> squareTubeHalves(double b, double t)
{
    const double m = b / 2;
    return {{{0, 0}, {m, 0}, {m, t}, {t, t}, {t, b - t}, {m, b - t}, {m, b}, {0, b}},
            {{m, 0}, {b, 0}, {b, b}, {m, b}, {m, b - t}, {b - t, b - t}, {b - t, t}, {m, t}}};
}

Ring reversed(Ring ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

// The area a regular n-gon of circumradius r encloses, and its perimeter.
double polygonArea(int n, double r)
{
    return n * r * r * std::sin(2 * std::numbers::pi / n) / 2;
}
double polygonPerimeter(int n, double r)
{
    return 2 * n * r * std::sin(std::numbers::pi / n);
}

// Layers the full width b of a section, stacked from z0 to z1.
struct Layer {
    double z0, z1;
    Material material;
};

// The E-weighted centroid's height zs and E·Iy of the layers; the G-weighted middle c.
struct LaminateSums {
    double zs, EIy, c;
};
LaminateSums laminateSums(const std::vector<Layer> &layers)
{
    double EA = 0, ES = 0, GA = 0, GS = 0;
    for (const Layer &l : layers) {
        EA += l.material.E * (l.z1 - l.z0);
        ES += l.material.E * (l.z1 * l.z1 - l.z0 * l.z0) / 2;
        GA += l.material.G() * (l.z1 - l.z0);
        GS += l.material.G() * (l.z1 * l.z1 - l.z0 * l.z0) / 2;
    }
    const double zs = ES / EA;
    double EIy = 0;
    for (const Layer &l : layers)
        EIy += l.material.E * (std::pow(l.z1 - zs, 3) - std::pow(l.z0 - zs, 3)) / 3;
    return {zs, EIy, GS / GA};
}

// A shear force Vz on the layers gives τxz(z) alone, Zhuravskii's with E weights,
//   τ(z) = Vz ∫_z^top E (z' − zs) dz' / EIy per unit width:
// it has no flux through the sides, none through the top and bottom, and is continuous
// across each bond, so it is the shear function's exact gradient for any width.
// G·A_s_z = Vz² / (b ∫ τ² / G dz), the integral by Gauss (exact: τ is quadratic per layer).
double laminateShearStiffness(const std::vector<Layer> &layers, double b)
{
    const LaminateSums sums = laminateSums(layers);
    auto above = [&](double z) {
        double s = 0;
        for (const Layer &l : layers) {
            const double lo = std::max(z, l.z0);
            if (lo < l.z1)
                s += l.material.E * (std::pow(l.z1 - sums.zs, 2) - std::pow(lo - sums.zs, 2)) / 2;
        }
        return s;
    };
    const double x[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    double energy = 0;
    for (const Layer &l : layers) {
        const double half = (l.z1 - l.z0) / 2, mid = (l.z0 + l.z1) / 2;
        for (int q = 0; q < 3; ++q) {
            const double tau = above(mid + half * x[q]) / sums.EIy;
            energy += half * w[q] * tau * tau / l.material.G();
        }
    }
    return b / energy;
}

// Away from its ends a wide plate twists with τxy = 2 G θ' (c − z), c the G-weighted middle
// (so that τxy has no resultant), and the ends carry as much again (the stress function's
// two halves): G·I_T grows by 4 ∫ G (z − c)² dz per unit width, while the ends' own share is
// the same for any width well above the thickness.
double laminateTorsion(const std::vector<Layer> &layers, double width)
{
    const LaminateSums sums = laminateSums(layers);
    double GJ = 0;
    for (const Layer &l : layers)
        GJ += 4 * width * l.material.G() *
              (std::pow(l.z1 - sums.c, 3) - std::pow(l.z0 - sums.c, 3)) / 3;
    return GJ;
}

} // namespace

// A closed thin-walled tube of two materials twists as Bredt's cell with the G-weighted wall.
// The shear flow q is the same all round the cell, T = 2 A_m q, and the twist follows from
// 2 A_m θ' = ∮ γ ds with the wall's shear strain γ = q / (G t)_wall, so
//   G·I_T = 4 A_m² / ∮ ds / (G t)_wall.
// For halves of one thickness t, (G t)_wall is G_i t along each half's length s_i. For
// bonded layers the strain is the same through the wall, so (G t)_wall = Σ G_i t_i, taken on
// the mean line where the layers' G t balance (Σ G_i t_i e_i = 0, e_i the offset of layer i's
// middle from it), which leaves an error of the order of (t / b)² beside Bredt's own: of the
// order of (t / b)² for a circle, t / b for a square (its corners).
TEST(CompositeThinWallsTest, TubeOfTwoMaterialsTwistsAsBredtsCell)
{
    constexpr int n = 256;
    const double R = 50, t1 = 1, t2 = 1; // the outer layer t1, the inner t2
    const double b = 100, t = 2;         // the square tubes
    struct Case {
        const char *name;
        Composite section;
        double bredt;
        double tolerance;
        double exact; // where it is known, else NaN
    };
    // Layers: e measured outwards from the inner face of the wall.
    auto meanLine = [](const Material &outer, const Material &inner, double to, double ti) {
        return (outer.G() * to * (ti + to / 2) + inner.G() * ti * ti / 2) /
               (outer.G() * to + inner.G() * ti);
    };
    const double circleLine = R - t1 - t2 + meanLine(steel, alu, t1, t2);
    const double squareLine = b - 2 * t + 2 * meanLine(steel, alu, t1, t2); // its width
    const double wallGt = steel.G() * t1 + alu.G() * t2;
    // The polygon's wall is thinner by cos(π / n) than the circumradii's difference.
    const double cosine = std::cos(std::numbers::pi / n);
    const Case cases[] = {
        {"circular, steel outside alu",
         Composite(
             {regularPolygon(n, R), regularPolygon(n, R - t1), regularPolygon(n, R - t1 - t2)},
             {steel, alu}, {0, 1, hole}, {outside, 0, 1}),
         4 * std::pow(polygonArea(n, circleLine), 2) * wallGt * cosine /
             polygonPerimeter(n, circleLine),
         std::pow((t1 + t2) / R, 2),
         // A circle does not warp: each layer twists with its polar moment (the 256-gon's
         // own warping is far below the tolerance).
         steel.G() *
                 (polarMoment({regularPolygon(n, R)}) - polarMoment({regularPolygon(n, R - t1)})) +
             alu.G() * (polarMoment({regularPolygon(n, R - t1)}) -
                        polarMoment({regularPolygon(n, R - t1 - t2)}))},
        {"square, steel outside alu",
         Composite({rectangle(b, b), rectangle(b - 2 * t1, b - 2 * t1, t1, t1),
                    rectangle(b - 2 * t, b - 2 * t, t, t)},
                   {steel, alu}, {0, 1, hole}, {outside, 0, 1}),
         4 * std::pow(squareLine * squareLine, 2) * wallGt / (4 * squareLine), t / b, NAN},
        {"square, steel and alu halves",
         Composite(squareTubeHalves(b, t), {steel, alu}, {0, 1}, {outside, outside}),
         4 * std::pow((b - t) * (b - t), 2) /
             (2 * (b - t) / (steel.G() * t) + 2 * (b - t) / (alu.G() * t)),
         t / b, NAN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CompositeResult r = c.section.analyse();
        EXPECT_LT(relative(r.GI_T, c.bredt), c.tolerance) << r.GI_T << " against " << c.bredt;
        EXPECT_LT(r.GI_T_error, 1e-4);
        if (!std::isnan(c.exact)) {
            EXPECT_LT(relative(r.GI_T, c.exact), std::max(1e-5, 3 * r.GI_T_error))
                << r.GI_T << " against " << c.exact;
        }
    }
}

// Two materials of the same moduli are one material to the finite elements: a section of two
// such gives the values of the section of one material, each within the two error estimates,
// when its walls and its re-entrant corners are graded as the one section's are. The tube's
// halves have the one tube's walls, so they have its mesh; each layer is a wall of half the
// thickness, graded as such, with about four times the elements. The hole in the inclusion
// has its corners re-entrant in the inclusion's material alone.
TEST(CompositeThinWallsTest, AlikeModuliGiveTheValuesOfOneMaterial)
{
    const double b = 100, t = 2;
    struct Case {
        const char *name;
        Composite section;
        std::vector<Ring> one;
        double fewest, most; // the elements over the one material's
    };
    const std::vector<Ring> tube{rectangle(b, b), rectangle(b - 2 * t, b - 2 * t, t, t)};
    const Case cases[] = {
        {"tube of two halves",
         Composite(squareTubeHalves(b, t), {steel, steelS460}, {0, 1}, {outside, outside}), tube,
         0.99, 1.01},
        {"tube of two layers",
         Composite({rectangle(b, b), rectangle(b - t, b - t, t / 2, t / 2),
                    rectangle(b - 2 * t, b - 2 * t, t, t)},
                   {steel, steelS460}, {0, 1, hole}, {outside, 0, 1}),
         tube, 3, 5},
        {"hole in an inclusion",
         Composite({rectangle(10, 10), rectangle(6, 6, 2, 2), rectangle(2, 2, 4, 4)},
                   {steel, steelS460}, {0, 1, hole}, {outside, 0, 1}),
         {rectangle(10, 10), rectangle(2, 2, 4, 4)},
         0.5,
         4},
    };
    const double G = steel.G(), E = steel.E;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const torsion::Result one = torsion::analyse(c.one);
        const CompositeResult r = c.section.analyse();
        // I_w's error is measured against at least 1e-3 Ip² / A, since a box hardly warps, the
        // shear centre's against the half-diagonal (torsion.h).
        const double warping =
            E * std::max(std::fabs(one.I_w), 1e-3 * one.polarMoment * one.polarMoment / one.area);
        const double halfDiagonal = std::hypot(c.one[0][2].y, c.one[0][2].z) / 2;
        EXPECT_LT(relative(r.GI_T, one.I_T * G), 2 * (r.GI_T_error + one.estimatedError)) << r.GI_T;
        EXPECT_LT(std::fabs(r.EI_w - one.I_w * E), 2 * (r.EI_w_error + one.I_w_error) * warping)
            << r.EI_w;
        EXPECT_NEAR(r.y_M, one.y_M, 2 * (r.y_M_error + one.y_M_error) * halfDiagonal);
        EXPECT_NEAR(r.z_M, one.z_M, 2 * (r.z_M_error + one.z_M_error) * halfDiagonal);
        EXPECT_LT(relative(r.GA_s_y, one.A_s_y * G), 2 * (r.GA_s_y_error + one.A_s_y_error));
        EXPECT_LT(relative(r.GA_s_z, one.A_s_z * G), 2 * (r.GA_s_z_error + one.A_s_z_error));
        const double ratio = static_cast<double>(r.elements) / static_cast<double>(one.elements);
        EXPECT_GE(ratio, c.fewest) << r.elements << " against " << one.elements;
        EXPECT_LE(ratio, c.most) << r.elements << " against " << one.elements;
    }
}

// A thin steel strip glued on a timber block of the same width: a wall of its own, though the
// outline of the two is not thin. Against the laminate's closed forms: G·A_s_z exactly, and
// G·I_T of plates of two widths, whose ends are alike, so that the difference of the two is
// the interior's alone, 4 ∫ G (z − c)² dz per unit width. On the thick block the mesh stays
// far below one of triangles as long as the strip is thick.
TEST(CompositeThinWallsTest, ThinStripOnABlockAgreesWithTheLaminate)
{
    const double t = 0.5;
    struct Case {
        const char *name;
        double b, H; // the width, the block's height
    };
    const Case cases[] = {
        {"plate 100 wide", 100, 10},
        {"plate 200 wide", 200, 10},
        {"thick block", 100, 50},
    };
    std::vector<CompositeResult> results;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Composite section({rectangle(c.b, c.H), rectangle(c.b, t, 0, c.H)}, {timber, steel},
                                {0, 1}, {outside, outside});
        const CompositeResult &r = results.emplace_back(section.analyse());
        const std::vector<Layer> layers{{0, c.H, timber}, {c.H, c.H + t, steel}};
        const double GAs = laminateShearStiffness(layers, c.b);
        EXPECT_LT(relative(r.GA_s_z, GAs), std::max(1e-5, 3 * r.GA_s_z_error))
            << r.GA_s_z << " against " << GAs;
        EXPECT_LT(r.GA_s_z_error, 1e-4);
        EXPECT_NEAR(r.y_M, c.b / 2, 1e-6 * c.b);
    }
    const std::vector<Layer> plate{{0, 10, timber}, {10, 10 + t, steel}};
    const double interior = laminateTorsion(plate, 200 - 100);
    const CompositeResult &narrow = results[0], &wide = results[1];
    const double tolerance = std::max(
        1e-4 * interior, 3 * (narrow.GI_T_error * narrow.GI_T + wide.GI_T_error * wide.GI_T));
    EXPECT_NEAR(wide.GI_T - narrow.GI_T, interior, tolerance);

    // Equilateral triangles t long over the whole of the thick block's section.
    const double uniform = 100 * (50 + t) / (std::sqrt(3.0) / 4 * t * t);
    EXPECT_LT(static_cast<double>(results[2].elements), uniform / 4) << results[2].elements;
}

// A layer too thin for the element limit is refused at once, before any mesh is begun, with
// the estimate and words of a section of one material: the wall's thickness, the section's
// size and about as many elements as the thin part alone would need (the block adds its bulk,
// a little, to the automatic choice's).
TEST(CompositeThinWallsTest, RefusesATooThinLayerBeforeMeshing)
{
    const double t = 1e-3;
    struct Case {
        const char *name;
        Composite section;
        Ring thinPart;
        double meshSize;
        const char *words;
    };
    const char *automatic = " elements for the wanted accuracy, more than 20000; --mesh SIZE "
                            "computes the values on a coarser mesh";
    const char *atASize = " elements whatever the mesh size, more than 20000";
    const Case cases[] = {
        {"strip on a block",
         Composite({rectangle(100, 50), rectangle(100, t, 0, 50)}, {timber, steel}, {0, 1},
                   {outside, outside}),
         rectangle(100, t), 0, automatic},
        {"strip on a block at a size",
         Composite({rectangle(100, 50), rectangle(100, t, 0, 50)}, {timber, steel}, {0, 1},
                   {outside, outside}),
         rectangle(100, t), 1, atASize},
        {"plate in a block",
         Composite({rectangle(100, 50), rectangle(60, t, 20, 25)}, {timber, steel}, {0, 1},
                   {outside, 0}),
         rectangle(60, t), 0, automatic},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        options.maxElements = 20000;
        options.meshSize = c.meshSize;
        const std::size_t meshes = torsion::meshesBegun();
        std::string message;
        try {
            c.section.analyse(options);
            ADD_FAILURE() << "no error";
        } catch (const torsion::Error &e) {
            message = e.what();
        }
        EXPECT_EQ(torsion::meshesBegun(), meshes) << "a mesh was begun";
        const std::string wall = "a wall 0.001 thick in a section 112 across ";
        ASSERT_EQ(message.substr(0, wall.size()), wall) << message;
        ASSERT_GE(message.size(), std::string(c.words).size());
        EXPECT_EQ(message.substr(message.size() - std::string(c.words).size()), c.words);

        // The thin part alone, in a section of its own, under a limit it cannot meet.
        options.maxElements = 1;
        double alone = 0;
        try {
            torsion::analyse({c.thinPart}, options);
        } catch (const torsion::Error &e) {
            alone =
                std::stod(std::string(e.what()).substr(std::string(e.what()).find("about ") + 6));
        }
        const double estimate = std::stod(message.substr(message.find("about ") + 6));
        EXPECT_GT(estimate, 40000);
        EXPECT_GE(estimate, 0.995 * alone) << message;
        EXPECT_LE(estimate, 1.01 * alone) << message;
    }
}

// Each material's region: the rings it fills counter-clockwise, the rings directly inside
// them clockwise, whatever their own material; its thin faces are found within it alone.
TEST(CompositeThinWallsTest, MaterialRegionsAreBoundedByTheirRingsAndTheRingsInThem)
{
    struct Case {
        const char *name;
        std::vector<Ring> rings;
        std::vector<std::size_t> inside, parent;
        // Per region, its rings: +k for ring k (from 1) counter-clockwise, −k clockwise.
        std::vector<std::vector<int>> regions;
    };
    const Case cases[] = {
        {"core in a tube with a hole in the core",
         {rectangle(10, 10), reversed(rectangle(6, 6, 2, 2)), rectangle(2, 2, 4, 4)},
         {0, 1, hole},
         {outside, 0, 1},
         {{1, -2}, {2, -3}}},
        {"slab on a web",
         {rectangle(1, 3), rectangle(5, 1, -2, 3)},
         {1, 0},
         {outside, outside},
         {{2}, {1}}},
        {"island in a hole",
         {rectangle(10, 10), rectangle(6, 6, 2, 2), rectangle(2, 2, 4, 4)},
         {0, hole, 0},
         {outside, 0, 1},
         {{1, -2, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Composite composite(c.rings, {steel, concrete}, c.inside, c.parent);
        const torsion::PreparedSection section = torsion::prepareSection(c.rings);
        const std::vector<torsion::PreparedSection> regions =
            torsion::materialRegions(section, composite.materials);
        ASSERT_EQ(regions.size(), c.regions.size());
        for (std::size_t m = 0; m < regions.size(); ++m) {
            ASSERT_EQ(regions[m].rings.size(), c.regions[m].size());
            for (std::size_t k = 0; k < regions[m].rings.size(); ++k) {
                const Ring &ring = regions[m].rings[k];
                const int named = c.regions[m][k];
                const Ring &from = section.rings[static_cast<std::size_t>(std::abs(named) - 1)];
                EXPECT_EQ(torsion::twiceSignedArea(ring) > 0, named > 0) << m << ", " << k;
                EXPECT_EQ(std::fabs(torsion::twiceSignedArea(ring)),
                          std::fabs(torsion::twiceSignedArea(from)));
            }
            EXPECT_EQ(regions[m].scale, section.scale);
        }
    }

    // A strip 0.1 thick on a block: the outline of the two has no thin wall, the strip is one,
    // its faces 0.1 apart; none of the block's faces is thin.
    const std::vector<Ring> rings{rectangle(10, 5), rectangle(10, 0.1, 0, 5)};
    const Composite strip(rings, {timber, steel}, {0, 1}, {outside, outside});
    const torsion::PreparedSection section = torsion::prepareSection(rings);
    const auto regions = torsion::materialRegions(section, strip.materials);
    const auto faces = torsion::thinFaces(regions, torsion::SizeField::thinLimit);
    ASSERT_EQ(faces.size(), 2u);
    for (const torsion::ThinFace &f : faces) {
        EXPECT_NEAR(f.thickness * section.scale, 0.1, 1e-12);
        EXPECT_NEAR(std::fabs(f.b.y - f.a.y) * section.scale, 10, 1e-12);
    }
    EXPECT_TRUE(torsion::thinFaces(torsion::prepareSection({rectangle(10, 5.1)}),
                                   torsion::SizeField::thinLimit)
                    .empty());
}
