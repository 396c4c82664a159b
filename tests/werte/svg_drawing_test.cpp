// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/svg_drawing.h"

#include "section/elastic/section_values.h"
#include "tests/werte/stress/picture_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Draws a section with sectionSvg, parses the SVG back into elements and compares what stands in
// it with the section's own values. For each test the fixture computes the values, the elements
// and the scale anew, so no state passes from one test to another. The tests map section points
// through x and yOf and look for the results in the elements that withClass finds by name and
// class. What they compare covers the picture's size, the outline, the centroid and the principal
// axes.
constexpr double kPi = 3.14159265358979323846;
// Coordinates carry three decimals.
constexpr double kWritten = 0.0005 + 1e-9;

using picture_elements::Element;
using picture_elements::elementsOf;

// Returns the first match as a reference into elements, so the vector must outlive it. The class
// attribute has to equal cls as a whole; an element listing several classes does not match.
const Element &withClass(const std::vector<Element> &elements, const std::string &name,
                         const std::string &cls)
{
    for (const auto &e : elements) {
        if (e.name == name && e.attributes.count("class") && e.attributes.at("class") == cls)
            return e;
    }
    // Throwing ends the test with this message, as GoogleTest reports an uncaught exception as a
    // failure.
    throw std::runtime_error("no " + name + " of class " + cls);
}

// Splits the attribute at whitespace and each piece at its comma, so "20.000,35.500 60.000,35.500"
// gives two points in the order written.
std::vector<std::pair<double, double>> pointsOf(const Element &polygon)
{
    std::vector<std::pair<double, double>> points;
    std::istringstream in(polygon.attributes.at("points"));
    std::string pair;
    while (in >> pair) {
        const auto comma = pair.find(',');
        points.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
    }
    return points;
}

struct Picture {
    // Becomes the last part of the test's name, so it must be unique among the pictures and hold
    // only letters, digits and underscores.
    const char *name;
    std::vector<Corner> corners;
};

class SectionPicture : public testing::TestWithParam<Picture>
{
protected:
    void SetUp() override
    {
        values = sectionValues(GetParam().corners);
        elements = elementsOf(sectionSvg(GetParam().corners, values));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // elements[0] as the svg element without checking.
        ASSERT_FALSE(elements.empty());
        ASSERT_EQ(elements[0].name, "svg");
        const double yRange = values.yMax - values.yMin;
        const double zRange = values.zMax - values.zMin;
        // The longer range fills kLongSide and the other keeps the proportion: the section 40 wide
        // and 10 high gets kLongSide / 40 and is drawn a quarter as high as wide.
        scale = kLongSide / std::max(yRange, zRange);
    }
    // Where the section point (y, z) belongs in the picture, y to the right, z upwards.
    double x(double y) const { return kMargin + (y - values.yMin) * scale; }
    // Measured down from zMax, since the picture's y grows downwards: in l_section z = 10 lies at
    // kMargin and z = 0 at kMargin + kLongSide.
    double yOf(double z) const { return kMargin + (values.zMax - z) * scale; }

    SectionValues values;
    std::vector<Element> elements;
    double scale = 0;
};

TEST_P(SectionPicture, FitsTheSectionToScale)
{
    const Element &svg = elements[0];
    const double width = svg.number("width");
    const double height = svg.number("height");
    EXPECT_NEAR(std::max(width, height), kLongSide + 2 * kMargin, kWritten);
    EXPECT_NEAR(width, 2 * kMargin + (values.yMax - values.yMin) * scale, kWritten);
    EXPECT_NEAR(height, 2 * kMargin + (values.zMax - values.zMin) * scale, kWritten);
    // Compared as text, so the view box must repeat width and height digit for digit; one unit of
    // the drawing is then one unit of the picture's size.
    EXPECT_EQ(svg.attributes.at("viewBox"),
              "0 0 " + svg.attributes.at("width") + ' ' + svg.attributes.at("height"));
}

TEST_P(SectionPicture, DrawsEveryCornerInOrder)
{
    const auto points = pointsOf(withClass(elements, "polygon", "section"));
    const auto &corners = GetParam().corners;
    // Has to be fatal, because the loop indexes points by the number of corners.
    ASSERT_EQ(points.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(points[i].first, x(corners[i].y), kWritten) << "corner " << i;
        EXPECT_NEAR(points[i].second, yOf(corners[i].z), kWritten) << "corner " << i;
    }
}

TEST_P(SectionPicture, MarksTheCentroid)
{
    // In l_section the centroid is at about (2.147, 3.147), off the middle (4, 5) of the bounding
    // box, so a marker put at the box's middle fails here.
    const Element &centroid = withClass(elements, "circle", "centroid");
    EXPECT_NEAR(centroid.number("cx"), x(values.ys), kWritten);
    EXPECT_NEAR(centroid.number("cy"), yOf(values.zs), kWritten);
    EXPECT_GT(centroid.number("r"), 0);
}

TEST_P(SectionPicture, DrawsThePrincipalAxesThroughTheCentroid)
{
    const double cx = x(values.ys);
    const double cy = yOf(values.zs);
    // The picture's y runs downwards, so an angle counter-clockwise in the section is
    // clockwise on the screen.
    for (const auto &[cls, degrees] :
         {std::pair{"eta-axis", values.alpha}, std::pair{"zeta-axis", values.alpha + 90}}) {
        const Element &axis = withClass(elements, "line", cls);
        const double x1 = axis.number("x1"), y1 = axis.number("y1");
        const double x2 = axis.number("x2"), y2 = axis.number("y2");
        EXPECT_NEAR((x1 + x2) / 2, cx, kWritten) << cls;
        EXPECT_NEAR((y1 + y2) / 2, cy, kWritten) << cls;
        // Each half of the axis reaches about half the picture's diagonal from the centroid,
        // whatever its angle.
        const double length = std::hypot(x2 - x1, y2 - y1);
        EXPECT_GT(length,
                  std::hypot(elements[0].number("width"), elements[0].number("height")) - 1);
        // The signs fix the order of the ends too: at 30 degrees the direction from the first to
        // the second is (0.866, -0.5), and swapping them would fail.
        EXPECT_NEAR((x2 - x1) / length, std::cos(degrees * kPi / 180), 1e-5) << cls;
        EXPECT_NEAR((y2 - y1) / length, -std::sin(degrees * kPi / 180), 1e-5) << cls;
    }
    EXPECT_EQ(withClass(elements, "text", "eta-label").text, "\u03b7");
    EXPECT_EQ(withClass(elements, "text", "zeta-label").text, "\u03b6");
}

std::vector<Corner> rotatedRectangle()
{
    // 2 wide and 6 high, turned by 30 degrees about (3, 4): its eta axis lies at 30 degrees.
    std::vector<Corner> corners;
    // Turns each offset (u, v) from the centre: (-1, -3) becomes (0.634, -3.098), which puts the
    // first corner at about (3.634, 0.902).
    const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    for (const auto &[u, v] : {std::pair{-1.0, -3.0}, {1.0, -3.0}, {1.0, 3.0}, {-1.0, 3.0}})
        corners.push_back({3 + c * u - s * v, 4 + s * u + c * v});
    return corners;
}

// The three sections differ in what they strain: a turned outline, one without symmetry about y or
// z, and one whose coordinates are large against its size, where the offset of 1e6 must drop out
// of the picture.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionPicture,
    testing::Values(Picture{"rotated_rectangle", rotatedRectangle()},
                    Picture{"l_section", {{0, 0}, {8, 0}, {8, 1}, {1, 1}, {1, 10}, {0, 10}}},
                    Picture{"lying_far_out",
                            {{1e6, 1e6}, {1e6 + 40, 1e6}, {1e6 + 40, 1e6 + 10}, {1e6, 1e6 + 10}}}),
    [](const testing::TestParamInfo<Picture> &info) { return info.param.name; });

} // namespace
