// SPDX-License-Identifier: GPL-3.0-or-later

// Rolled sections against the values engineers look up in their tables, and the torsion
// constant of the I against the thin-walled formula with its fillet correction.

#include "werte/shapes/standard_shape.h"

#include "werte/arcs/arc_plastic.h"
#include "werte/arcs/arc_section.h"
#include "werte/dxf/window_outline.h"
#include "werte/shape_option.h"
#include "werte/torsion_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{

// The published dimensions (mm) of each section.
const std::map<std::string, std::string> kSections{
    {"IPE 200", "i:h=200,b=100,tw=5.6,tf=8.5,r=12"},
    {"IPE 300", "i:h=300,b=150,tw=7.1,tf=10.7,r=15"},
    {"HE 200 A", "i:h=190,b=200,tw=6.5,tf=10,r=18"},
    {"HE 300 B", "i:h=300,b=300,tw=11,tf=19,r=27"},
};

// The section values of the dimensions, in the tables' units: cm^2, cm^4, cm^3, cm.
std::map<std::string, double> tableValues(const std::string &shape)
{
    const std::vector<BulgeRing> rings = shapeRings(parseShape(shape));
    const std::vector<bool> holes(rings.size(), false);
    const SectionValues v = arcSectionValues(rings, holes);
    const PlasticValues p = arcPlasticValues(rings, holes, v);
    return {{"A", v.A / 1e2},           {"Iy", v.Iy / 1e4},    {"Wel,y", v.WyTop / 1e3},
            {"Wpl,y", p.Wy / 1e3},      {"iy", v.iy / 10},     {"Iz", v.Iz / 1e4},
            {"Wel,z", v.WzRight / 1e3}, {"Wpl,z", p.Wz / 1e3}, {"iz", v.iz / 10}};
}

struct Published {
    const char *section;
    const char *quantity;
    double value;
    int decimals; // as printed; -1 for a value printed to the ten
};

// ArcelorMittal Europe, Long Products, "Sales programme: Sections and Merchant Bars", the IPE and
// HE tables (dimensions after EN 10365). Each value printed to 4 significant figures, the radii of
// gyration to two decimals.
const std::vector<Published> kPublished{
    {"IPE 200", "A", 28.48, 2},      {"IPE 200", "Iy", 1943, 0},
    {"IPE 200", "Wel,y", 194.3, 1},  {"IPE 200", "Wpl,y", 220.6, 1},
    {"IPE 200", "iy", 8.26, 2},      {"IPE 200", "Iz", 142.4, 1},
    {"IPE 200", "Wel,z", 28.47, 2},  {"IPE 200", "Wpl,z", 44.61, 2},
    {"IPE 200", "iz", 2.24, 2},      {"IPE 300", "A", 53.81, 2},
    {"IPE 300", "Iy", 8356, 0},      {"IPE 300", "Wel,y", 557.1, 1},
    {"IPE 300", "Wpl,y", 628.4, 1},  {"IPE 300", "iy", 12.46, 2},
    {"IPE 300", "Iz", 603.8, 1},     {"IPE 300", "Wel,z", 80.50, 2},
    {"IPE 300", "Wpl,z", 125.2, 1},  {"IPE 300", "iz", 3.35, 2},
    {"HE 200 A", "A", 53.83, 2},     {"HE 200 A", "Iy", 3692, 0},
    {"HE 200 A", "Wel,y", 388.6, 1}, {"HE 200 A", "Wpl,y", 429.5, 1},
    {"HE 200 A", "iy", 8.28, 2},     {"HE 200 A", "Iz", 1336, 0},
    {"HE 200 A", "Wel,z", 133.6, 1}, {"HE 200 A", "Wpl,z", 203.8, 1},
    {"HE 200 A", "iz", 4.98, 2},     {"HE 300 B", "A", 149.1, 1},
    {"HE 300 B", "Iy", 25170, -1},   {"HE 300 B", "Wel,y", 1678, 0},
    {"HE 300 B", "Wpl,y", 1869, 0},  {"HE 300 B", "iy", 12.99, 2},
    {"HE 300 B", "Iz", 8563, 0},     {"HE 300 B", "Wel,z", 570.9, 1},
    {"HE 300 B", "Wpl,z", 870.1, 1}, {"HE 300 B", "iz", 7.58, 2},
};

TEST(RolledSections, GeometricValuesWithinTheTablesRounding)
{
    std::map<std::string, std::map<std::string, double>> computed;
    for (const auto &[section, shape] : kSections)
        computed[section] = tableValues(shape);
    for (const Published &row : kPublished) {
        const double value = computed.at(row.section).at(row.quantity);
        // Half a unit of the last digit printed, and the rounding of the printed value itself.
        const double halfUnit = 0.5 * std::pow(10.0, -row.decimals) * (1 + 1e-9);
        EXPECT_NEAR(value, row.value, halfUnit) << row.section << ' ' << row.quantity;
    }
}

// The thin-walled torsion constant of an I with the fillets' correction that the tables use
// (El Darwish and Johnston): the flanges (2/3)(b - 0.63 tf) tf^3, the web (1/3)(h - 2 tf) tw^3
// and for the two webs' ends 2 (tw / tf)(0.145 + 0.1 r / tf) D^4 with the diameter of the
// circle inscribed in the junction D = ((r + tw / 2)^2 + (r + tf)^2 - r^2) / (2 r + tf). It
// gives the tables' 20.12 cm^4 for the IPE 300; the finite elements must agree within what
// such a fit can promise, and lie above the flanges and the web without the fillets.
TEST(RolledSections, TorsionOfTheIAgainstTheThinWalledValueWithFillets)
{
    for (const auto &[section, shape] : kSections) {
        const ShapeDimensions d = parseShape(shape);
        const double h = d["h"], b = d["b"], tw = d["tw"], tf = d["tf"], r = d["r"];
        const double plates =
            2.0 / 3 * (b - 0.63 * tf) * tf * tf * tf + (h - 2 * tf) * tw * tw * tw / 3;
        const double D = ((r + tw / 2) * (r + tw / 2) + (r + tf) * (r + tf) - r * r) / (2 * r + tf);
        const double withFillets = plates + 2 * (tw / tf) * (0.145 + 0.1 * r / tf) * std::pow(D, 4);

        const std::vector<BulgeRing> rings = shapeRings(d);
        const SectionBox box = ringBox(rings[0]);
        std::vector<Corner> corners = polygonised(
            rings[0], defaultArcTolerance(std::max(box.yMax - box.yMin, box.zMax - box.zMin)));
        const std::vector<std::size_t> starts{0};
        const TorsionOutcome outcome = torsionValues(Rings(corners, starts), MeshChoice{});
        ASSERT_TRUE(outcome.result) << section << ": " << outcome.note;
        const double it = outcome.result->I_T;
        EXPECT_NEAR(it / withFillets, 1, 0.03)
            << section << ": " << it << " against " << withFillets;
        EXPECT_GT(it, plates) << section;
    }
}

} // namespace
