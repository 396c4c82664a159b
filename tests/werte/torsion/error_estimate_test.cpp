// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/torsion.h"

#include "sections.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

using namespace sections;
using torsion::analyse;
using torsion::Options;
using torsion::Result;

namespace
{

// The six values and their estimated errors in one order: I_T, I_w, y_M, z_M, A_s_y, A_s_z.
std::array<double, 6> valuesOf(const Result &r)
{
    return {r.I_T, r.I_w, r.y_M, r.z_M, r.A_s_y, r.A_s_z};
}
std::array<double, 6> errorsOf(const Result &r)
{
    return {r.estimatedError, r.I_w_error, r.y_M_error, r.z_M_error, r.A_s_y_error, r.A_s_z_error};
}
constexpr const char *names[6] = {"I_T", "I_w", "y_M", "z_M", "A_s_y", "A_s_z"};

// What torsion.h measures each error against: the shear centre's against the half-diagonal
// of the bounding box, I_w's against at least 1e-3 Ip² / A.
double referenceOf(const Result &r, std::size_t k, double halfDiagonal)
{
    if (k == 2 || k == 3)
        return halfDiagonal;
    if (k == 1)
        return std::max(std::fabs(r.I_w), 1e-3 * r.polarMoment * r.polarMoment / r.area);
    return std::fabs(valuesOf(r)[k]);
}

double halfDiagonalOf(const std::vector<Ring> &rings)
{
    double y0 = INFINITY, y1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
    for (const Ring &ring : rings) {
        for (const auto &p : ring) {
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
        }
    }
    return std::hypot(y1 - y0, z1 - z0) / 2;
}

struct Section {
    const char *name;
    std::vector<Ring> rings;
    // The values in closed form where they are known, in the order of valuesOf; else the
    // reference is a finer mesh.
    std::optional<std::array<double, 6>> exact = std::nullopt;
};

// The thin-walled table: each wall 50 to 1000 times longer than thick, where a mesh set by
// the outline alone changes little from one size to the next.
std::vector<Section> thinWalled()
{
    std::vector<Section> table = {
        {"channel 100 x 50 x 1",
         {{{-0.5, -51},
           {50, -51},
           {50, -50},
           {0.5, -50},
           {0.5, 50},
           {50, 50},
           {50, 51},
           {-0.5, 51}}}},
        {"I-section 200 x 100 x 2", {iSection(200, 100, 2, 2)}},
        {"T-section 100 x 100 x 2", {tSection(100, 100, 2, 2)}},
        {"angle 100 x 2", {angle(100, 2)}},
        // Saint-Venant's series for I_T and I_w (sections.h), the middle for the shear
        // centre, 5/6 A for both shear areas.
        {"strip 1000 x 1",
         {rectangle(1000, 1)},
         std::array<double, 6>{rectangleTorsion(1000, 1), rectangleWarping(500, 0.5), 500, 0.5,
                               2500.0 / 3, 2500.0 / 3}},
        {"square tube 100 x 2", {rectangle(100, 100), rectangle(96, 96, 2, 2)}},
        {"circular tube 100 x 2", {regularPolygon(256, 50), regularPolygon(256, 48)}},
    };
    return table;
}

} // namespace

// The reported errors are honest bounds: against a mesh of the same family four times finer
// (two more halvings, whose own error is about 1/256 of this one's for the element's order),
// the error of every value is at most twice the reported one, and the default reaches the
// wanted 1e-4 on each section.
TEST(ErrorEstimateTest, ReportedErrorsBoundTheTrueOnesOnThinWalls)
{
    for (const Section &s : thinWalled()) {
        SCOPED_TRACE(s.name);
        const Result r = analyse(s.rings);
        std::array<double, 6> reference{}, referenceError{};
        if (s.exact) {
            reference = *s.exact;
        } else {
            Options finer;
            finer.finer = 2;
            finer.maxElements = 20'000'000;
            const Result fine = analyse(s.rings, finer);
            reference = valuesOf(fine);
            referenceError = errorsOf(fine);
        }
        const double size = halfDiagonalOf(s.rings);
        for (std::size_t k = 0; k < 6; ++k) {
            SCOPED_TRACE(names[k]);
            Result measure = r;
            measure.I_w = reference[1];
            const double error =
                std::fabs(valuesOf(r)[k] - reference[k]) / referenceOf(measure, k, size);
            // The reference's own error, mostly rounding where the values are tiny, is
            // allowed for by its own estimate.
            EXPECT_LE(error, 2 * errorsOf(r)[k] + referenceError[k])
                << valuesOf(r)[k] << " against " << reference[k];
            EXPECT_LT(errorsOf(r)[k], 1e-4);
            EXPECT_LT(error, 1e-4);
        }
    }
}

// Shear areas against their closed forms (ν = 0): a rectangle's 5/6 A in either direction,
// whatever its aspect; a circle's 6/7 A; a tube's κ A with m = r / R,
// κ = 6 (1 + m²)² / (7 (1 + m²)² + 20 m²). The polygons stand for the circles closely enough
// (2048 corners: their κ differs from the circle's by less than 1e-6) that the closed form
// is the reference; the error of the default is within twice the reported one and below the
// wanted 1e-4.
TEST(ErrorEstimateTest, ShearAreasAgreeWithTheirClosedFormsWithinTheReportedError)
{
    auto tube = [](double m) {
        return 6 * std::pow(1 + m * m, 2) / (7 * std::pow(1 + m * m, 2) + 20 * m * m);
    };
    const struct {
        const char *name;
        std::vector<Ring> rings;
        double area, kappa;
    } cases[] = {
        {"square", {rectangle(1, 1)}, 1, 5.0 / 6},
        {"rectangle 10 x 1", {rectangle(10, 1)}, 10, 5.0 / 6},
        {"rectangle 1 x 10", {rectangle(1, 10)}, 10, 5.0 / 6},
        {"strip 1000 x 1", {rectangle(1000, 1)}, 1000, 5.0 / 6},
        {"strip 1 x 1000", {rectangle(1, 1000)}, 1000, 5.0 / 6},
        {"circle",
         {regularPolygon(2048, 1)},
         1024 * std::sin(2 * std::numbers::pi / 2048),
         6.0 / 7},
        {"tube m = 0.6",
         {regularPolygon(2048, 1), regularPolygon(2048, 0.6)},
         (1 - 0.36) * 1024 * std::sin(2 * std::numbers::pi / 2048),
         tube(0.6)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = analyse(c.rings);
        const double exact = c.kappa * c.area;
        EXPECT_LE(std::fabs(r.A_s_y / exact - 1), 2 * r.A_s_y_error + 1e-6) << r.A_s_y;
        EXPECT_LE(std::fabs(r.A_s_z / exact - 1), 2 * r.A_s_z_error + 1e-6) << r.A_s_z;
        EXPECT_LT(std::fabs(r.A_s_y / exact - 1), 1e-4);
        EXPECT_LT(std::fabs(r.A_s_z / exact - 1), 1e-4);
    }
}
