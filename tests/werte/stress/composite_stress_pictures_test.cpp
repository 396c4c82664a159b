// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_stress_pictures.h"

#include "section/text/section_error.h"
#include "section/text/value_text.h"
#include "tests/werte/stress/composite_field.h"
#include "tests/werte/stress/picture_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace
{

using namespace picture_elements;

// Both sections are 10 x 2: 600 picture units for 10, 40 of margin.
Corner sectionPoint(double x, double y)
{
    return {(x - 40) / 60, 2 - (y - 40) / 60};
}

std::vector<Element> picture(const composite_field::Section &s, StressKind kind)
{
    return elementsOf(compositeStressPicture(s.rings(), s.materials, s.stresses, kind, '.'));
}

double number(const std::string &text)
{
    return std::stod(text);
}

// Steel below z = 1, aluminium above, under a moment and a pull: ε(1) = 3.3e-4, so σx jumps at
// the interface from 3 E_alu ε(1) to E_alu ε(1), which no band holds both of. Each band that
// reaches the interface does so from one side, where it holds that side's σx: each outline runs
// with its band on its left, so an edge along z = 1 towards +y has its band above (aluminium),
// one towards −y below (steel). Were the nodes merged there, the bands would meet at the mean.
TEST(CompositeStressPictures, SigmaJumpsAtTheInterface)
{
    const auto bimetal = composite_field::bimetal({500, 0, 0, 0, 1000, 0});
    const double strain = bimetal.stresses.strain.at(5, 1);
    const double steel = 210000 * strain, alu = 70000 * strain;
    std::size_t above = 0, below = 0;
    for (const Element &band : ofClass(picture(bimetal, StressKind::Sigma), "band")) {
        const double low = number(band.at("data-low")), high = number(band.at("data-high"));
        ASSERT_FALSE(low <= alu && steel <= high) << "one band holds the jump " << low;
        for (const Loop &loop : loopsOf(band.at("d"))) {
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const Corner a = sectionPoint(loop[i].y, loop[i].z);
                const Corner b =
                    sectionPoint(loop[(i + 1) % loop.size()].y, loop[(i + 1) % loop.size()].z);
                if (std::fabs(a.z - 1) > 1e-6 || std::fabs(b.z - 1) > 1e-6 || a.y == b.y)
                    continue;
                const bool alongY = b.y > a.y;
                (alongY ? above : below) += 1;
                const double side = alongY ? alu : steel;
                EXPECT_TRUE(low <= side && side <= high)
                    << (alongY ? "aluminium" : "steel") << " at the interface in band [" << low
                    << ", " << high << "]";
            }
        }
    }
    EXPECT_GT(above, 0u);
    EXPECT_GT(below, 0u);
}

// The bar runs from the lowest σx of any material to the highest, to the last digit, even
// where the nodes miss them by their rounding; the two ends may come from two materials.
TEST(CompositeStressPictures, BarEndsAtTheExtremesOverAllMaterials)
{
    const stress::Forces rows[] = {
        {0, 0, 0, 0, 1000, 0},   // steel's bottom lowest, aluminium's top highest
        {4e5, 0, 0, 0, 1000, 0}, // the pull puts both ends in steel
        {0, 0, 0, 0, -700, 300}, // tilted
    };
    for (const stress::Forces &forces : rows) {
        SCOPED_TRACE(forces.N + forces.Mz);
        const auto bimetal = composite_field::bimetal(forces, 1e-12);
        double low = INFINITY, high = -INFINITY;
        for (const stress::MaterialSigma &m : bimetal.stresses.materials) {
            low = std::min(low, m.sigmaMin.value);
            high = std::max(high, m.sigmaMax.value);
        }
        const auto elements = picture(bimetal, StressKind::Sigma);
        EXPECT_EQ(number(oneOfClass(elements, "bar-low").text), low);
        EXPECT_EQ(number(oneOfClass(elements, "bar-high").text), high);
        const auto bands = ofClass(elements, "band");
        ASSERT_FALSE(bands.empty());
        EXPECT_EQ(number(bands.front().at("data-low")), low);
        EXPECT_EQ(number(bands.back().at("data-high")), high);
    }
}

// The path of the material boundaries lies on the edge the two materials share and covers
// it, and only it: all of the strip's, and of a slab on a narrower block the part under the
// block, not the slab's overhangs.
TEST(CompositeStressPictures, BoundaryRunsAlongTheSharedEdge)
{
    const std::vector<Material> two{{"steel", 210000, 0.3, {}}, {"alu", 70000, 0.33, {}}};
    struct Row {
        const char *name;
        composite_field::Section section;
        double from, to;
    };
    const stress::Forces bending{0, 0, 0, 0, 1000, 0};
    const Row rows[] = {
        {"bimetal", composite_field::bimetal(bending), 0, 10},
        {"slab on a block",
         composite_field::section(two, {{2, 0, 8, 1, 3, 2, 0}, {0, 1, 10, 2, 5, 2, 1}}, bending), 2,
         8},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (const StressKind kind : {StressKind::Sigma, StressKind::Tau, StressKind::Mises}) {
            const auto elements = picture(row.section, kind);
            EXPECT_EQ(ofClass(elements, "section").size(), 1u);
            const Element boundary = oneOfClass(elements, "material-boundary");
            double length = 0;
            for (const Loop &segment : loopsOf(boundary.at("d"))) {
                ASSERT_EQ(segment.size(), 2u);
                const Corner a = sectionPoint(segment[0].y, segment[0].z);
                const Corner b = sectionPoint(segment[1].y, segment[1].z);
                for (const Corner &c : {a, b}) {
                    EXPECT_NEAR(c.z, 1, 1e-6);
                    EXPECT_GE(c.y, row.from - 1e-6);
                    EXPECT_LE(c.y, row.to + 1e-6);
                }
                length += std::fabs(b.y - a.y);
            }
            EXPECT_NEAR(length, row.to - row.from, 1e-6);
        }
    }
}

// Each material's extremes are marked where they lie, with its name, the value to the last
// digit and, for σx, the corner; extremes of two materials at one corner share one label.
TEST(CompositeStressPictures, MarkersNameTheMaterials)
{
    // Under My each extreme has a place of its own; under N alone σx is constant in each
    // material, its least and largest value at the same first corner, with one label.
    for (const stress::Forces &forces :
         {stress::Forces{0, 0, 0, 0, 1000, 0}, stress::Forces{500, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(forces.N);
        const auto bimetal = composite_field::bimetal(forces);
        struct Row {
            StressKind kind;
            std::vector<std::pair<const stress::Extreme *, std::string>> extremes;
        };
        std::vector<Row> rows(3);
        rows[0].kind = StressKind::Sigma;
        rows[1].kind = StressKind::Tau;
        rows[2].kind = StressKind::Mises;
        for (const stress::MaterialSigma &m : bimetal.stresses.materials) {
            const std::string name = bimetal.materials.materials[m.material].name + ": ";
            rows[0].extremes.push_back({&m.sigmaMin, name + "\u03c3x,min = "});
            rows[0].extremes.push_back({&m.sigmaMax, name + "\u03c3x,max = "});
            rows[1].extremes.push_back({&m.tauMax, name + "\u03c4max = "});
            rows[2].extremes.push_back({&m.misesMax, name + "\u03c3v,max = "});
        }
        for (const Row &row : rows) {
            SCOPED_TRACE(static_cast<int>(row.kind));
            const auto elements = picture(bimetal, row.kind);
            const auto markers = ofClass(elements, "marker");
            const auto labels = ofClass(elements, "marker-label");
            ASSERT_EQ(markers.size(), labels.size());
            std::set<std::pair<double, double>> places;
            for (const auto &[extreme, start] : row.extremes) {
                std::string wanted = start + readableText(extreme->value, '.');
                if (extreme->corner > 0)
                    wanted += " (corner " + std::to_string(extreme->corner) + ')';
                std::size_t found = markers.size();
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    if (labels[i].text.find(wanted) != std::string::npos)
                        found = i;
                }
                ASSERT_LT(found, markers.size()) << wanted;
                const Corner at =
                    sectionPoint(markers[found].number("cx"), markers[found].number("cy"));
                EXPECT_NEAR(at.y, extreme->y, 1e-6) << wanted;
                EXPECT_NEAR(at.z, extreme->z, 1e-6) << wanted;
                places.insert({extreme->y, extreme->z});
            }
            EXPECT_EQ(markers.size(), places.size());
        }
        if (forces.N != 0) {
            const auto labels = ofClass(picture(bimetal, StressKind::Sigma), "marker-label");
            ASSERT_EQ(labels.size(), 2u);
            EXPECT_NE(labels[0].text.find("; steel: \u03c3x,max = "), std::string::npos)
                << labels[0].text;
        }
    }
}

// Each material's name stands inside it, once, in every picture.
TEST(CompositeStressPictures, NamesStandInsideTheirMaterials)
{
    const auto bimetal = composite_field::bimetal({0, 0, 0, 0, 1000, 0});
    for (const StressKind kind : {StressKind::Sigma, StressKind::Tau, StressKind::Mises}) {
        const auto names = ofClass(picture(bimetal, kind), "material-name");
        ASSERT_EQ(names.size(), 2u);
        const struct {
            const char *name;
            double zLow, zHigh;
        } wanted[] = {{"steel", 0, 1}, {"alu", 1, 2}};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(names[i].text, wanted[i].name);
            const Corner at = sectionPoint(names[i].number("x"), names[i].number("y"));
            EXPECT_GT(at.z, wanted[i].zLow) << wanted[i].name;
            EXPECT_LT(at.z, wanted[i].zHigh) << wanted[i].name;
            EXPECT_GT(at.y, 0) << wanted[i].name;
            EXPECT_LT(at.y, 10) << wanted[i].name;
        }
    }
}

// The line drawn for σx is the neutral axis of the whole section: the strain is 0 at both
// of its ends, in either material.
TEST(CompositeStressPictures, LineIsZeroStrain)
{
    const auto bimetal = composite_field::bimetal({300, 0, 0, 0, 1000, -400});
    const Element line = oneOfClass(picture(bimetal, StressKind::Sigma), "line");
    const stress::Strain &strain = bimetal.stresses.strain;
    const double scale = std::hypot(strain.perY, strain.perZ);
    for (const auto &[x, y] : {std::pair{"x1", "y1"}, std::pair{"x2", "y2"}}) {
        const Corner end = sectionPoint(line.number(x), line.number(y));
        EXPECT_NEAR(strain.at(end.y, end.z), 0, 1e-5 * scale) << x;
    }
}

TEST(CompositeStressPictures, RefuseWhatTheyCannotDraw)
{
    struct Row {
        const char *name;
        void (*spoil)(stress::CompositeStress &);
        const char *message;
    };
    const Row rows[] = {
        {"no mesh", [](stress::CompositeStress &s) { s.field = {}; },
         "the stress pictures need the finite elements' mesh; leave out --mesh off"},
        {"materials missing", [](stress::CompositeStress &s) { s.elementMaterial.pop_back(); },
         "the stress field has 39 materials for 40 elements"},
        {"unknown material", [](stress::CompositeStress &s) { s.elementMaterial[2] = 2; },
         "element 3 of the stress field is of material 3 of 2"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto bimetal = composite_field::bimetal({0, 0, 0, 0, 1000, 0});
        row.spoil(bimetal.stresses);
        try {
            compositeStressPicture(bimetal.rings(), bimetal.materials, bimetal.stresses,
                                   StressKind::Sigma, '.');
            ADD_FAILURE() << "drawn";
        } catch (const SectionError &e) {
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}

} // namespace
