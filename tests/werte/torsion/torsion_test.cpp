// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/torsion.h"

#include "sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace sections;
using torsion::analyse;
using torsion::Options;
using torsion::Result;

namespace
{

Result withSize(const std::vector<Ring> &rings, double size)
{
    Options options;
    options.meshSize = size;
    return analyse(rings, options);
}

double relative(double value, double reference)
{
    return std::fabs(value / reference - 1);
}

struct RectangleCase {
    const char *name;
    double b, h, size;
};

} // namespace

// Away from the origin, so that the centroid and the shear centre are not zero by accident.
TEST(TorsionTest, RectanglesAgreeWithSaintVenantsSeries)
{
    const RectangleCase cases[] = {
        {"square", 1, 1, 0.06},
        {"aspect 2", 2, 1, 0.09},
        {"aspect 10", 10, 1, 0.2},
    };
    for (const RectangleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = withSize({rectangle(c.b, c.h, 3, -2)}, c.size);
        EXPECT_LT(relative(r.I_T, rectangleTorsion(c.b, c.h)), 1e-4) << r.I_T;
        // The thin-walled theory gives I_w = 0; Saint-Venant's warping of a solid rectangle
        // is small against b³h³ (at most the strip's 1/144) and follows its own series.
        const double cube = c.b * c.b * c.b * c.h * c.h * c.h;
        EXPECT_LT(r.I_w / cube, 1.0 / 144);
        EXPECT_LT(relative(r.I_w, rectangleWarping(c.b / 2, c.h / 2)), 1e-3) << r.I_w;
        // The mesh is not symmetric, so neither is the discrete warping function, by about
        // the error of the energy.
        EXPECT_NEAR(r.y_M, 3 + c.b / 2, 1e-6 * c.b);
        EXPECT_NEAR(r.z_M, -2 + c.h / 2, 1e-6 * c.b);
        // With ν = 0 the shear stress of a rectangle is the parabola of beam theory, whose
        // energy gives 5/6 in both directions.
        EXPECT_LT(relative(r.A_s_y, 5.0 / 6 * c.b * c.h), 1e-4) << r.A_s_y;
        EXPECT_LT(relative(r.A_s_z, 5.0 / 6 * c.b * c.h), 1e-4) << r.A_s_z;
        EXPECT_GT(r.elements, 0u);
        EXPECT_LT(r.estimatedError, 1e-4);
    }
}

// A circle twists without warping: I_T is the polar moment, here the 256-gon's own.
TEST(TorsionTest, CircleAndTubeTwistWithTheirPolarMoment)
{
    const Ring circle = regularPolygon(256, 1);
    const Result solid = withSize({circle}, 0.25);
    EXPECT_LT(relative(solid.I_T, polarMoment({circle})), 1e-3) << solid.I_T;
    EXPECT_LT(std::fabs(solid.I_w), 1e-6);
    EXPECT_NEAR(solid.y_M, 0, 1e-6);
    EXPECT_NEAR(solid.z_M, 0, 1e-6);
    // The energy of the ν = 0 shear stress of a circle: ΔΦ = −z / I_y with no flux through
    // r = R is solved by Φ = z (3R² − r²) / 8 I_y, and ∫ |∇Φ|² dA = 7 / (6 A).
    const double area = 128 * std::sin(2 * std::numbers::pi / 256);
    EXPECT_LT(relative(solid.A_s_z, 6.0 / 7 * area), 1e-3) << solid.A_s_z;

    // The hole given counter-clockwise like the outline: only its nesting makes it a hole.
    const Ring hole = regularPolygon(256, 0.6);
    const Result tube = withSize({circle, hole}, 0.25);
    EXPECT_LT(relative(tube.I_T, polarMoment({circle, regularPolygon(256, 0.6, true)})), 1e-3)
        << tube.I_T;
    // The same section; the corners inserted in the other order may make another mesh.
    const Result turned = withSize({circle, regularPolygon(256, 0.6, true)}, 0.25);
    EXPECT_LT(relative(turned.I_T, tube.I_T), 1e-6);
}

// Thin-walled theory: I_T = Σ b t³ / 3 over the walls (flanges over their full width, webs
// between them), which misses the free ends (each takes about 0.1 t⁴ away) and the junctions
// (which add a little more than that); both are of relative order t / b, so the tolerance is
// half of t / b. Its shear centre and warping constant come from the wall centre lines and
// miss the same corner regions, an error of order t in a length.
TEST(TorsionTest, ThinWalledSectionsAgreeWithTheWallFormulas)
{
    {
        SCOPED_TRACE("I-section 200 x 100 x 5");
        const double h = 200, b = 100, t = 5;
        const Result r = withSize({iSection(h, b, t, t)}, 2.5);
        EXPECT_LT(relative(r.I_T, (2 * b + (h - 2 * t)) * t * t * t / 3), 0.5 * t / b) << r.I_T;
        // Two flanges of lateral moment t b³ / 12 a centre-line distance h − t apart.
        EXPECT_LT(relative(r.I_w, t * b * b * b / 12 * (h - t) * (h - t) / 2), 0.01) << r.I_w;
        EXPECT_NEAR(r.y_M, 0, 1e-6 * h);
        EXPECT_NEAR(r.z_M, 0, 1e-6 * h);
    }
    {
        SCOPED_TRACE("channel 100 x 50 x 2");
        const double h = 100, b = 50, t = 2;
        const Result r = withSize({channel(h, b, t)}, 1.5);
        EXPECT_LT(relative(r.I_T, (2 * b + (h - 2 * t)) * t * t * t / 3), 0.5 * t / b) << r.I_T;
        // e = 3 b² / (h + 6 b) with the centre-line lengths, from the web's centre line on
        // the side away from the flanges.
        const double bc = b - t / 2, hc = h - t;
        const double e = 3 * bc * bc / (hc + 6 * bc);
        EXPECT_NEAR(r.y_M, t / 2 - e, t / 4);
        EXPECT_NEAR(r.z_M, h / 2, 1e-6 * h);
        const double warping =
            t * bc * bc * bc * hc * hc * (3 * bc + 2 * hc) / (12 * (6 * bc + hc));
        EXPECT_LT(relative(r.I_w, warping), 0.01) << r.I_w;
    }
    {
        SCOPED_TRACE("angle 100 x 100 x 4");
        const double a = 100, t = 4;
        const Result r = withSize({angle(a, t)}, 2);
        EXPECT_LT(relative(r.I_T, (a + (a - t)) * t * t * t / 3), 0.5 * t / a) << r.I_T;
        // The shear flow of an angle runs along its two legs, which meet at the centre lines'
        // corner.
        EXPECT_NEAR(r.y_M, t / 2, t / 4);
        EXPECT_NEAR(r.z_M, t / 2, t / 4);
        // No warping of the centre lines, only across the walls: ω = −s n along a leg of
        // length l from the shear centre gives l³ t³ / 36 for each.
        const double l = a - t / 2;
        EXPECT_LT(relative(r.I_w, 2 * l * l * l * t * t * t / 36), t / a) << r.I_w;
    }
}

// P2 elements: the energy error, and with it the error of I_T, falls like h⁴ where the
// solution is smooth. The rectangle's right-angled corners keep it smooth enough; the
// re-entrant corner of an L would bring a uniform mesh down to h^(4/3), and the mesh grading
// towards it is what must keep the order there.
TEST(TorsionTest, TorsionConstantConvergesAtTheElementsOrder)
{
    const Ring rect = rectangle(2, 1);
    const double exact = rectangleTorsion(2, 1);
    double error[3];
    for (int k = 0; k < 3; ++k)
        error[k] = withSize({rect}, 0.4 / (1 << k)).I_T - exact;
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(error[k], 0) << "the discrete energy is below the exact one";
        EXPECT_GT(std::log2(error[k] / error[k + 1]), 3.3) << error[k] << " " << error[k + 1];
    }

    const Ring ell = angle(1, 0.4);
    double value[4];
    for (int k = 0; k < 4; ++k)
        value[k] = withSize({ell}, 0.2 / (1 << k)).I_T;
    for (int k = 0; k < 2; ++k) {
        const double order = std::log2((value[k] - value[k + 1]) / (value[k + 1] - value[k + 2]));
        EXPECT_GT(order, 3) << value[k] << " " << value[k + 1] << " " << value[k + 2];
    }
}

// Turning and moving a section moves its shear centre with it and keeps the constants; the
// turned channel has Iyz != 0, which the shear centre formula has to carry.
TEST(TorsionTest, ValuesFollowTheSectionWhenItIsTurnedAndMoved)
{
    const Ring c = channel(100, 50, 2);
    const double turn = std::numbers::pi / 6, dy = 1000, dz = -500;
    const Result plain = withSize({c}, 1.5);
    const Result moved = withSize({sections::moved(c, turn, dy, dz)}, 1.5);
    EXPECT_LT(relative(moved.I_T, plain.I_T), 1e-4);
    EXPECT_LT(relative(moved.I_w, plain.I_w), 1e-3);
    const double y = plain.y_M * std::cos(turn) - plain.z_M * std::sin(turn) + dy;
    const double z = plain.y_M * std::sin(turn) + plain.z_M * std::cos(turn) + dz;
    EXPECT_NEAR(moved.y_M, y, 0.01);
    EXPECT_NEAR(moved.z_M, z, 0.01);
}

// The automatic size: one more halving must not change I_T by more than asked.
TEST(TorsionTest, AutomaticMeshMeetsTheWantedChange)
{
    const std::vector<Ring> section{iSection(200, 100, 10, 6)};
    const Result automatic = analyse(section);
    // The error left is the sum of all further changes, d / (2^p − 1) against the next one's
    // d / 2^p: at most twice as much for an order p >= 1.
    EXPECT_LT(automatic.estimatedError, 1e-4);
    Options oneMore;
    oneMore.finer = 1;
    const Result finer = analyse(section, oneMore);
    EXPECT_LT(relative(finer.I_T, automatic.I_T), 1e-4);
    EXPECT_GT(finer.elements, 3 * automatic.elements) << "every element halved";
}

// A change too small to reach within the element limit: the finest mesh that fits, and an
// error estimate that says how far it got.
TEST(TorsionTest, AutomaticMeshStopsAtTheElementLimit)
{
    Options options;
    options.targetChange = 1e-14;
    options.maxElements = 3000;
    const Result r = analyse({rectangle(2, 1)}, options);
    EXPECT_LE(r.elements, 3000u);
    EXPECT_GT(r.estimatedError, 1e-14);
    EXPECT_LT(relative(r.I_T, rectangleTorsion(2, 1)), 1e-4);
}

TEST(TorsionTest, RefusesWhatItCannotCompute)
{
    const struct {
        const char *name;
        std::vector<Ring> rings;
        Options options;
        std::string message;
    } cases[] = {
        {"no ring", {}, {}, "the section has no ring"},
        {"two corners", {{{0, 0}, {1, 0}, {0, 0}}}, {}, "ring 1 has fewer than three corners"},
        {"a line", {{{0, 0}, {1, 1}, {2, 2}}}, {}, "ring 1 has no area"},
        {"not finite",
         {rectangle(1, 1), {{0.2, 0.2}, {NAN, 0.5}, {0.5, 0.5}}},
         {},
         "a corner of ring 2 is not a finite number"},
        {"crossing",
         {rectangle(2, 2), rectangle(2, 2, 1, 1)},
         {},
         "the rings cross or touch, so the section cannot be meshed"},
        {"shared corner",
         {rectangle(2, 2), {{0, 0}, {1, 0.5}, {0.5, 1}}},
         {},
         "two corners of the rings coincide, so the section cannot be meshed"},
        {"tiny",
         {rectangle(1e-60, 1e-60)},
         {},
         "the section's size puts its warping constant beyond the range of a double"},
        {"huge",
         {rectangle(1e60, 1e60)},
         {},
         "the section's size puts its warping constant beyond the range of a double"},
        {"negative size",
         {rectangle(1, 1)},
         {-1, 1e-4, 1000},
         "the mesh size must be a positive number"},
        // Valid but too slender for the element limit, told from the walls before meshing.
        {"strip 1 x 1e-6",
         {rectangle(1, 1e-6)},
         {},
         "a wall 1e-06 thick in a section 1 across would need about 6.42e+07 elements for the "
         "wanted accuracy, more than 1000000; --mesh SIZE computes the values on a coarser mesh"},
        {"strip 1e6 x 1",
         {rectangle(1e6, 1)},
         {},
         "a wall 1 thick in a section 1e+06 across would need about 6.42e+07 elements for the "
         "wanted accuracy, more than 1000000; --mesh SIZE computes the values on a coarser mesh"},
        {"needle",
         {{{0, 0}, {100, 0}, {100, 1e-4}}},
         {},
         "a wall 5e-05 thick in a section 100 across would need about 1.28e+08 elements for the "
         "wanted accuracy, more than 1000000; --mesh SIZE computes the values on a coarser mesh"},
        {"sliver",
         {{{0, 0}, {1, 0}, {0.5, 1e-9}}},
         {},
         "a wall 5e-10 thick in a section 1 across would need about 9.63e+10 elements for the "
         "wanted accuracy, more than 1000000; --mesh SIZE computes the values on a coarser mesh"},
        {"hole near the edge",
         {rectangle(10, 10), rectangle(5 - 1e-9, 4, 1e-9, 1)},
         {},
         "a wall 1e-09 thick in a section 14.1 across would need about 4.5e+11 elements for the "
         "wanted accuracy, more than 1000000; --mesh SIZE computes the values on a coarser mesh"},
        {"strip 1 x 1e-6 at a size",
         {rectangle(1, 1e-6)},
         {0.1, 1e-4, 1000000},
         "a wall 1e-06 thick in a section 1 across needs about 1.65e+06 elements whatever the "
         "mesh size, more than 1000000"},
        {"too fine",
         {rectangle(1, 1)},
         {0.001, 1e-4, 1000},
         "the mesh would need more than 1000 elements; choose a larger mesh size"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            analyse(c.rings, c.options);
            ADD_FAILURE() << "no error";
        } catch (const torsion::Error &e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Parts that do not touch: each warps on its own, so I_T is the sum of theirs. Joined rigidly
// outside the section they turn and deflect together and each bends about its own centroid,
// so a shear force splits between them by their second moments: along z by Iy (a 10 x 10
// square at 0 and a 20 x 10 rectangle at 30, Iy = 2500/3 and 5000/3), along y by Iz (2500/3
// and 20000/3). The shear centre is where the parts' shares act, here at their centres:
// y_M = (5 · 1 + 40 · 2) / 3; and 1 / A_s = Σ share² / A_s,part with A_s,part = 5/6 A.
TEST(TorsionTest, PartsApartAreJoinedRigidly)
{
    const Result square = analyse({rectangle(10, 10)});
    const Result wide = analyse({rectangle(20, 10, 30, 0)});
    const Result both = analyse({rectangle(10, 10), rectangle(20, 10, 30, 0)});
    EXPECT_EQ(both.parts, 2u);
    EXPECT_LT(relative(both.I_T, square.I_T + wide.I_T), 2e-4) << both.I_T;
    EXPECT_LT(both.estimatedError, 1e-4);
    EXPECT_NEAR(both.y_M, 85.0 / 3, 1e-4);
    EXPECT_NEAR(both.z_M, 5, 1e-4);
    const double shearZ = 1 / ((1.0 / 9) / (5.0 / 6 * 100) + (4.0 / 9) / (5.0 / 6 * 200));
    const double shearY = 1 / ((1.0 / 81) / (5.0 / 6 * 100) + (64.0 / 81) / (5.0 / 6 * 200));
    EXPECT_LT(relative(both.A_s_z, shearZ), 2e-4) << both.A_s_z;
    EXPECT_LT(relative(both.A_s_y, shearY), 2e-4) << both.A_s_y;

    // A bar in the hole of a tube: the tube's I_T and the bar's.
    const Result tube = analyse({rectangle(4, 4), rectangle(2, 2, 1, 1)});
    const Result bar = analyse({rectangle(1, 1, 1.5, 1.5)});
    const Result island =
        analyse({rectangle(4, 4), rectangle(2, 2, 1, 1), rectangle(1, 1, 1.5, 1.5)});
    EXPECT_EQ(island.parts, 2u);
    EXPECT_LT(relative(island.I_T, tube.I_T + bar.I_T), 2e-4) << island.I_T;
    EXPECT_NEAR(island.y_M, 2, 1e-4);
    EXPECT_NEAR(island.z_M, 2, 1e-4);
}

TEST(TorsionTest, StopsWhenCancelled)
{
    std::stop_source source;
    source.request_stop();
    EXPECT_THROW(analyse({rectangle(1, 1)}, {}, source.get_token()), torsion::Cancelled);
}
