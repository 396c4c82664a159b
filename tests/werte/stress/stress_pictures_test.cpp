// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/stress_pictures.h"

#include "section/text/section_error.h"
#include "tests/werte/stress/picture_elements.h"
#include "tests/werte/stress/quadratic_grid.h"
#include "tests/werte/stress/stress_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using namespace picture_elements;

// A rectangle 6 x 4 with a hole 2 x 1 off its middle, under every force at once, so that σx
// has a tilted neutral axis and τ both torsion and shear.
const fixture::Section &holed()
{
    static const fixture::Section section =
        fixture::section({fixture::rectangle(6, 4), {{1, 1}, {1, 2}, {3, 2}, {3, 1}}});
    return section;
}
const stress::Forces kForces{12, 3, -5, 7, 20, -9};

// Picture y downwards, 600 units for the longer side (6), 40 of margin.
Corner sectionPoint(double x, double y)
{
    return {(x - 40) / 100, 4 - (y - 40) / 100};
}

// The bar's ends are the extremes the stresses report, to the last digit, and they are marked
// where they lie with their values (σx with its corner).
TEST(StressPictures, BarsEndAtTheReportedExtremes)
{
    const stress::StressResult result = holed().stresses(kForces);
    struct Row {
        StressKind kind;
        double low, high;
        std::vector<stress::Extreme> marked;
        const char *title;
    };
    const double tauLow = *std::min_element(result.field.tau.begin(), result.field.tau.end());
    const double misesLow = *std::min_element(result.field.mises.begin(), result.field.mises.end());
    const Row rows[] = {
        {StressKind::Sigma,
         result.sigmaMin.value,
         result.sigmaMax.value,
         {result.sigmaMin, result.sigmaMax},
         "\u03c3x [F/L\u00b2]"},
        {StressKind::Tau, tauLow, result.tauMax.value, {result.tauMax}, "|\u03c4| [F/L\u00b2]"},
        {StressKind::Mises,
         misesLow,
         result.misesMax.value,
         {result.misesMax},
         "\u03c3v [F/L\u00b2]"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.title);
        const auto elements = elementsOf(stressPicture(holed().rings(), result, row.kind, '.'));
        EXPECT_EQ(std::stod(oneOfClass(elements, "bar-low").text), row.low);
        EXPECT_EQ(std::stod(oneOfClass(elements, "bar-high").text), row.high);
        EXPECT_EQ(oneOfClass(elements, "bar-unit").text, row.title);
        const auto markers = ofClass(elements, "marker");
        const auto labels = ofClass(elements, "marker-label");
        ASSERT_EQ(markers.size(), row.marked.size());
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const Corner at = sectionPoint(markers[i].number("cx"), markers[i].number("cy"));
            EXPECT_NEAR(at.y, row.marked[i].y, 1e-5);
            EXPECT_NEAR(at.z, row.marked[i].z, 1e-5);
            EXPECT_EQ(std::stod(labels[i].text.substr(labels[i].text.find(" = ") + 3)),
                      row.marked[i].value);
            if (row.kind == StressKind::Sigma) {
                EXPECT_NE(
                    labels[i].text.find("(corner " + std::to_string(row.marked[i].corner) + ')'),
                    std::string::npos)
                    << labels[i].text;
            }
        }
        // The bands cover the section, its hole left open, once.
        double area = 0;
        for (const Element &band : ofClass(elements, "band")) {
            const auto loops = loopsOf(band.at("d"));
            for (const Loop &loop : loops)
                area -= signedArea(loop) / (100 * 100);
            // A strip of the plane σx across the section: one loop, or two by the hole.
            if (row.kind == StressKind::Sigma) {
                EXPECT_LE(loops.size(), 2u) << band.at("data-low");
            }
        }
        EXPECT_NEAR(area, 22, 1e-3);
        EXPECT_EQ(ofClass(elements, "line").size(), row.kind == StressKind::Sigma ? 1u : 0u);
        EXPECT_EQ(ofClass(elements, "arrow").empty(), row.kind != StressKind::Tau);
    }
}

// The line drawn for σx is its neutral axis: σx is 0 at both of its ends.
TEST(StressPictures, LineIsTheNeutralAxis)
{
    const stress::StressResult result = holed().stresses(kForces);
    const auto elements =
        elementsOf(stressPicture(holed().rings(), result, StressKind::Sigma, '.'));
    const Element line = oneOfClass(elements, "line");
    const double scale = std::fabs(result.sigmaMax.value) + std::fabs(result.sigmaMin.value);
    for (const auto &[x, y] : {std::pair{"x1", "y1"}, std::pair{"x2", "y2"}}) {
        const Corner end = sectionPoint(line.number(x), line.number(y));
        EXPECT_NEAR(result.normal.at(end.y, end.z), 0, 1e-5 * scale) << x;
    }
}

// The words are the caller's: the window's German reader gets "Ecke" and the decimal comma.
TEST(StressPictures, WordsAreTheCallers)
{
    const stress::StressResult result = holed().stresses({0, 0, 0, 0, 2.5, 0});
    const auto elements =
        elementsOf(stressPicture(holed().rings(), result, StressKind::Sigma, ',', "Ecke"));
    const auto labels = ofClass(elements, "marker-label");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(labels[0].text.find(" (Ecke "), std::string::npos) << labels[0].text;
    EXPECT_EQ(labels[0].text.find('.'), std::string::npos) << labels[0].text;
    EXPECT_NE(labels[1].text.find(','), std::string::npos) << labels[1].text;
}

TEST(StressPictures, NeedTheMesh)
{
    const fixture::Section bare = fixture::section({fixture::rectangle(2, 1)}, false);
    const stress::StressResult result = bare.stresses({1, 0, 0, 0, 0, 0});
    try {
        stressPicture(bare.rings(), result, StressKind::Sigma, '.');
        FAIL() << "drawn";
    } catch (const SectionError &e) {
        EXPECT_STREQ(e.what(), "the stress pictures need the finite elements' mesh; leave out "
                               "--mesh off");
    }
}

// A hand-made field on 6-node triangles (no mesh solved, so that the pictures are the same on
// every machine): a rectangle 6 x 3 under a tilted plane σx and a swirl of τ.
stress::StressResult handMadeStresses()
{
    stress::StressResult result;
    result.normal = {3, 1.5, 2, 4, -7};
    quadratic_grid::addRectangle(result.field, 0, 0, 6, 3, 3, 2, [&](double y, double z) {
        return quadratic_grid::PointValues{result.normal.at(y, z), 1.5 - z, y - 3};
    });
    // σx is smallest at corner 4 (0, 3) and largest at corner 2 (6, 0); |τ| and σv at (6, 0).
    result.sigmaMin = {result.normal.at(0, 3), 0, 3, 4};
    result.sigmaMax = {result.normal.at(6, 0), 6, 0, 2};
    const double tau = std::hypot(1.5, 3.0);
    result.tauMax = {tau, 6, 0, 0};
    result.misesMax = {std::sqrt(result.sigmaMax.value * result.sigmaMax.value + 3 * tau * tau), 6,
                       0, 0};
    return result;
}

std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pictures of one material are what they were before a section could have several: byte
// for byte the files kept in the test's data folder.
TEST(StressPictures, OneMaterialPicturesAsBefore)
{
    static const Corner outline[] = {{0, 0}, {6, 0}, {6, 3}, {0, 3}};
    const stress::StressResult result = handMadeStresses();
    const std::pair<StressKind, const char *> kinds[] = {
        {StressKind::Sigma, "sigma"}, {StressKind::Tau, "tau"}, {StressKind::Mises, "mises"}};
    for (const auto &[kind, name] : kinds) {
        SCOPED_TRACE(name);
        const std::string path =
            std::string(NECK_STRESS_DATA_DIR) + "/one-material-" + name + ".svg";
        const std::string kept = fileText(path);
        ASSERT_FALSE(kept.empty()) << path;
        EXPECT_EQ(stressPicture(oneRing(outline), result, kind, '.'), kept);
    }
}

} // namespace
