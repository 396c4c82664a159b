// SPDX-License-Identifier: GPL-3.0-or-later

// Rolled sections against the values engineers look up in their tables, and the torsion
// constant of the I against the thin-walled formula with its fillet correction.

#include "section/shapes/standard_shape.h"

#include "section/elastic/arc_section.h"
#include "section/fem/torsion_run.h"
#include "section/geometry/arc_tolerance.h"
#include "section/plastic/arc_plastic.h"
#include "werte/shape_option.h"

#include <gtest/gtest.h>

#include <array>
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

// A section's values as its table prints them: A cm^2, Iy cm^4, Wel,y cm^3, Wpl,y cm^3, iy cm,
// Iz cm^4, Wel,z cm^3, Wpl,z cm^3, iz cm.
struct Published {
    const char *section;
    std::array<const char *, 9> values;
};
const std::array<const char *, 9> kQuantities{"A",  "Iy",    "Wel,y", "Wpl,y", "iy",
                                              "Iz", "Wel,z", "Wpl,z", "iz"};

// ArcelorMittal Europe, Long Products, "Sales programme: Sections and Merchant Bars", the IPE and
// HE tables (dimensions after EN 10365): four significant figures, the radii of gyration to two
// decimals.
const std::vector<Published> kPublished{
    {"IPE 200", {"28.48", "1943", "194.3", "220.6", "8.26", "142.4", "28.47", "44.61", "2.24"}},
    {"IPE 300", {"53.81", "8356", "557.1", "628.4", "12.46", "603.8", "80.50", "125.2", "3.35"}},
    {"HE 200 A", {"53.83", "3692", "388.6", "429.5", "8.28", "1336", "133.6", "203.8", "4.98"}},
    {"HE 300 B", {"149.1", "25170", "1678", "1869", "12.99", "8563", "570.9", "870.1", "7.58"}},
};

// Half a unit of the last digit printed: of the last decimal, or of the last digit that is not a
// trailing zero of a whole number ("25170" is rounded to the ten).
double halfUnitOf(const std::string &printed)
{
    const std::size_t point = printed.find('.');
    if (point != std::string::npos)
        return 0.5 * std::pow(10.0, -static_cast<double>(printed.size() - point - 1));
    const std::size_t zeros = printed.size() - 1 - printed.find_last_not_of('0');
    return 0.5 * std::pow(10.0, static_cast<double>(zeros));
}

TEST(RolledSections, GeometricValuesWithinTheTablesRounding)
{
    for (const Published &row : kPublished) {
        const std::map<std::string, double> computed = tableValues(kSections.at(row.section));
        for (std::size_t q = 0; q < kQuantities.size(); ++q) {
            const std::string printed = row.values[q];
            EXPECT_NEAR(computed.at(kQuantities[q]), std::stod(printed),
                        halfUnitOf(printed) * (1 + 1e-9))
                << row.section << ' ' << kQuantities[q];
        }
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
