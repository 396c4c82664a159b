// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/stress_svg.h"

#include "section/text/section_error.h"
#include "tests/werte/stress/picture_elements.h"
#include "tests/werte/stress/stress_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace picture_elements;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The picture frame of a section whose bounding box starts at (0, 0): 600 units for the longer
// side, 40 of margin, picture y downwards.
struct Frame {
    double width, height;
    double scale() const { return 600 / std::max(width, height); }
    Corner section(const Corner &picture) const
    {
        return {(picture.y - 40) / scale(), height - (picture.z - 40) / scale()};
    }
    // Areas in the section's units; picture y runs downwards, so a loop the picture winds
    // clockwise winds counter-clockwise in the section.
    double area(const std::vector<Loop> &loops) const
    {
        double sum = 0;
        for (const Loop &loop : loops)
            sum -= signedArea(loop);
        return sum / (scale() * scale());
    }
};

// The part of a convex polygon where c + gy y + gz z lies on the given side of a limit
// (Sutherland-Hodgman), the oracle for the bands of a linear field.
struct Linear {
    double c, gy, gz;
    double operator()(double y, double z) const { return c + gy * y + gz * z; }
};
Loop clipped(const Loop &polygon, const Linear &f, double limit, bool above)
{
    Loop result;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Corner &p = polygon[i];
        const Corner &q = polygon[(i + 1) % polygon.size()];
        const double vp = f(p.y, p.z) - limit;
        const double vq = f(q.y, q.z) - limit;
        const bool pIn = above ? vp >= 0 : vp <= 0;
        const bool qIn = above ? vq >= 0 : vq <= 0;
        if (pIn)
            result.push_back(p);
        if (pIn != qIn) {
            const double t = vp / (vp - vq);
            result.push_back({p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t});
        }
    }
    return result;
}
double bandArea(const Loop &region, const Linear &f, double low, double high)
{
    const Loop band = clipped(clipped(region, f, low, true), f, high, false);
    return band.size() < 3 ? 0 : signedArea(band);
}

std::string picture(const GridField &grid, StressScale scale = StressScale::Sequential,
                    char separator = '.')
{
    StressPicture p;
    p.field = grid.field();
    p.scale = scale;
    p.title = "\u03c3x";
    p.unit = "N/mm\u00b2";
    p.separator = separator;
    return stressSvg(grid.rings(), p);
}

// Linear fields on rectangles: each band is the strip between its two limits, cut to the
// rectangle, and so one convex loop of at most six corners however many triangles it covers,
// of the area the strip has in the rectangle, its corners on its limits or on the outline.
// The bands follow each other from the lowest value to the highest.
struct LinearCase {
    const char *name;
    Linear f;
    double width, height;
    std::size_t columns, rows;
};
const LinearCase kLinearCases[] = {
    {"along_y", {0, 1, 0}, 10, 4, 25, 10},
    {"along_z_falling", {3, 0, -2.5}, 2, 8, 6, 24},
    {"diagonal", {-1, 0.7, 1.9}, 10, 10, 17, 13},
    {"far_from_zero", {1e4, 0.01, 0.02}, 300, 120, 31, 9},
    {"steep", {0, 50, 1}, 1, 3, 8, 20},
};

class LinearBands : public ::testing::TestWithParam<LinearCase>
{
};

TEST_P(LinearBands, AreStripsBetweenTheirLimits)
{
    const LinearCase &c = GetParam();
    const GridField grid(c.width, c.height, c.columns, c.rows, c.f);
    const auto elements = elementsOf(picture(grid));
    const auto bands = ofClass(elements, "band");
    ASSERT_GE(bands.size(), 3u);
    const Frame frame{c.width, c.height};
    const Loop rectangle = grid.outline;
    const auto [lowest, highest] = std::minmax_element(grid.values.begin(), grid.values.end());
    EXPECT_EQ(bands.front().number("data-low"), *lowest);
    EXPECT_EQ(bands.back().number("data-high"), *highest) << bands.back().at("data-high");
    // Written to two decimals of a 600 unit picture.
    const double written = 0.006 / frame.scale();
    const double span = std::max(std::fabs(c.f.gy) * c.width, std::fabs(c.f.gz) * c.height);
    double total = 0;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        SCOPED_TRACE("band " + std::to_string(k));
        const double low = bands[k].number("data-low");
        const double high = bands[k].number("data-high");
        if (k > 0) {
            EXPECT_EQ(low, bands[k - 1].number("data-high"));
        }
        const auto loops = loopsOf(bands[k].at("d"));
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_LE(loops[0].size(), 6u);
        const double area = frame.area(loops);
        const double expected = bandArea(rectangle, c.f, low, high);
        EXPECT_NEAR(area, expected, 4 * written * (c.width + c.height));
        total += area;
        for (const Corner &p : loops[0]) {
            const Corner s = frame.section(p);
            const double value = c.f(s.y, s.z);
            const bool onLimit = std::fabs(value - low) <= 2 * written * span ||
                                 std::fabs(value - high) <= 2 * written * span;
            const bool onOutline = std::fabs(s.y) <= written || std::fabs(s.z) <= written ||
                                   std::fabs(s.y - c.width) <= written ||
                                   std::fabs(s.z - c.height) <= written;
            EXPECT_TRUE(onLimit || onOutline) << "(" << s.y << ", " << s.z << ")";
        }
    }
    EXPECT_NEAR(total, c.width * c.height, 4 * written * (c.width + c.height));
}

INSTANTIATE_TEST_SUITE_P(StressSvg, LinearBands, ::testing::ValuesIn(kLinearCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A hole inside one band: the band is its outer loop less the hole's, wound the other way,
// so that filling by the non-zero rule leaves the hole open. The field y / 5 has its limits
// at y = 0, 2.5, 5, 7.5 and 10; the hole [6, 7] x [4, 6] lies in the band from 1 to 1.5.
TEST(StressSvg, BandAroundAHoleLeavesItOpen)
{
    GridField grid(10, 10, 10, 10, Linear{0, 0.2, 0});
    std::erase_if(grid.triangles, [&](const std::array<std::size_t, 3> &t) {
        double y = 0, z = 0;
        for (const std::size_t n : t) {
            y += grid.nodes[n].y / 3;
            z += grid.nodes[n].z / 3;
        }
        return y > 6 && y < 7 && z > 4 && z < 6;
    });
    grid.outline.insert(grid.outline.end(), {{6, 4}, {6, 6}, {7, 6}, {7, 4}});
    grid.starts.push_back(4);
    const auto bands = ofClass(elementsOf(picture(grid)), "band");
    ASSERT_EQ(bands.size(), 4u);
    const Frame frame{10, 10};
    double total = 0;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        SCOPED_TRACE("band " + std::to_string(k));
        const auto loops = loopsOf(bands[k].at("d"));
        const bool holds = k == 2;
        ASSERT_EQ(loops.size(), holds ? 2u : 1u);
        const double area = frame.area(loops);
        EXPECT_NEAR(area, holds ? 25 - 2 : 25, 1e-3);
        total += area;
    }
    EXPECT_NEAR(total, 98, 1e-3);
}

// The colour bar's ends are the field's lowest and highest value to the last digit, in the
// decimal separator asked for; its round limits lie between them, in order up the bar.
struct BarCase {
    const char *name;
    char separator;
    double low, high;
};
const BarCase kBarCases[] = {
    {"point", '.', -3.7123456789012345, 12.345678901234567},
    {"comma", ',', 0.1, 0.30000000000000004},
    {"tiny", '.', 1e-9, 7.77e-8},
    {"negative", ',', -2.5e7, -1234.5},
};

class BarEnds : public ::testing::TestWithParam<BarCase>
{
};

TEST_P(BarEnds, AreTheFieldsExtremes)
{
    const BarCase &c = GetParam();
    // A field that reaches its extremes only at two nodes inside the rectangle.
    GridField grid(4, 2, 8, 4, [&](double y, double z) {
        if (y == 1 && z == 1)
            return c.low;
        if (y == 3 && z == 1)
            return c.high;
        return (c.low + c.high) / 2;
    });
    const auto elements = elementsOf(picture(grid, StressScale::Sequential, c.separator));
    auto value = [&](std::string text) {
        EXPECT_EQ(text.find(c.separator == '.' ? ',' : '.'), std::string::npos) << text;
        std::replace(text.begin(), text.end(), c.separator, '.');
        return std::stod(text);
    };
    const Element low = oneOfClass(elements, "bar-low");
    const Element high = oneOfClass(elements, "bar-high");
    EXPECT_EQ(value(low.text), c.low);
    EXPECT_EQ(value(high.text), c.high);
    EXPECT_GT(low.number("y"), high.number("y"));
    double previous = low.number("y");
    for (const Element &tick : ofClass(elements, "bar-tick")) {
        const double v = value(tick.text);
        EXPECT_GT(v, c.low);
        EXPECT_LT(v, c.high);
        EXPECT_LT(tick.number("y"), previous);
        previous = tick.number("y");
    }
    EXPECT_GT(previous, high.number("y"));
}

INSTANTIATE_TEST_SUITE_P(StressSvg, BarEnds, ::testing::ValuesIn(kBarCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A range given is what the bar's ends say, to the last digit, though the nodes' values miss
// it there (sigma x at a corner against its value at the node computed from the mesh's own
// coordinates); the bands still cover the section.
TEST(StressSvg, RangeGivenIsTheBarsEnds)
{
    const GridField grid(3, 3, 3, 3, Linear{-1, 1, 0});
    StressPicture p;
    p.field = grid.field();
    p.scale = StressScale::Diverging;
    p.range = std::array{-1.0000000000000002, 2.0000000000000004};
    const auto elements = elementsOf(stressSvg(grid.rings(), p));
    EXPECT_EQ(oneOfClass(elements, "bar-low").text, "-1.0000000000000002");
    EXPECT_EQ(oneOfClass(elements, "bar-high").text, "2.0000000000000004");
    double area = 0;
    const Frame frame{3, 3};
    for (const Element &band : ofClass(elements, "band"))
        area += frame.area(loopsOf(band.at("d")));
    EXPECT_NEAR(area, 9, 1e-3);
}

int channel(const std::string &hex, int i)
{
    return std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16);
}

// Diverging colours are centred on 0, not on the middle of the range: on a field from -1 to 9
// the band just below 0 is blue and the one just above it red, though both lie in the lower
// fifth of the range. Sequential colours run from viridis's dark violet to its yellow.
TEST(StressSvg, DivergingColoursTurnAtZero)
{
    const GridField grid(10, 2, 20, 4, Linear{-1, 1, 0});
    const auto bands = ofClass(elementsOf(picture(grid, StressScale::Diverging)), "band");
    const auto below = std::find_if(bands.begin(), bands.end(),
                                    [](const Element &b) { return b.at("data-high") == "0"; });
    const auto above = std::find_if(bands.begin(), bands.end(),
                                    [](const Element &b) { return b.at("data-low") == "0"; });
    ASSERT_NE(below, bands.end());
    ASSERT_NE(above, bands.end());
    EXPECT_GT(channel(below->at("fill"), 2), channel(below->at("fill"), 0)) << below->at("fill");
    EXPECT_GT(channel(above->at("fill"), 0), channel(above->at("fill"), 2)) << above->at("fill");
    // Both near the light middle, equally far from it on either side.
    for (const auto &band : {*below, *above}) {
        EXPECT_GT(channel(band.at("fill"), 1), 200) << band.at("fill");
    }

    const auto sequential = ofClass(elementsOf(picture(grid)), "band");
    const std::string first = sequential.front().at("fill");
    const std::string last = sequential.back().at("fill");
    EXPECT_GT(channel(first, 2), channel(first, 1)) << first;    // violet
    EXPECT_GT(channel(last, 1), channel(last, 2) + 100) << last; // yellow
}

// A field of one value is one band over the whole section, and the bar names that value at
// both ends.
class ConstantField : public ::testing::TestWithParam<std::pair<double, StressScale>>
{
};

TEST_P(ConstantField, IsOneBand)
{
    const auto [value, scale] = GetParam();
    const GridField grid(6, 3, 12, 6, [value](double, double) { return value; });
    const auto elements = elementsOf(picture(grid, scale));
    const auto bands = ofClass(elements, "band");
    ASSERT_EQ(bands.size(), 1u);
    const Frame frame{6, 3};
    EXPECT_NEAR(frame.area(loopsOf(bands[0].at("d"))), 18, 1e-3);
    EXPECT_EQ(std::stod(oneOfClass(elements, "bar-low").text), value);
    EXPECT_EQ(std::stod(oneOfClass(elements, "bar-high").text), value);
    EXPECT_EQ(ofClass(elements, "bar-band").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(StressSvg, ConstantField,
                         ::testing::Values(std::pair{2.5, StressScale::Sequential},
                                           std::pair{0.0, StressScale::Diverging},
                                           std::pair{-3.0, StressScale::Diverging}));

// A field of 100,352 triangles with curved iso-lines (a saddle) and an arrow at every node
// stays a few hundred kB: one path per band, and a sparse selection of the arrows.
TEST(StressSvg, LargeFieldStaysSmall)
{
    const GridField grid(20, 14, 224, 224, [](double y, double z) {
        return (y - 9) * (y - 9) - 2 * (z - 6) * (z - 5);
    });
    StressPicture p;
    p.field = grid.field();
    p.unit = "MPa";
    for (const Corner &node : grid.nodes)
        p.arrows.push_back({node, {node.z - 7, 10 - node.y}});
    const std::string svg = stressSvg(grid.rings(), p);
    RecordProperty("bytes", std::to_string(svg.size()));
    EXPECT_LT(svg.size(), 300'000u);
    const auto elements = elementsOf(svg);
    const auto bands = ofClass(elements, "band");
    EXPECT_GE(bands.size(), 5u);
    EXPECT_LE(bands.size(), 12u);
    for (const Element &band : bands)
        EXPECT_LE(loopsOf(band.at("d")).size(), 4u) << band.at("data-low");
    // At most one arrow per 30 unit square of the 600 x 420 unit section with its margins.
    const auto arrows = ofClass(elements, "arrow");
    EXPECT_GE(arrows.size(), 200u);
    EXPECT_LE(arrows.size(), 23u * 17u);
}

// The straight line is drawn where it crosses the section's bounding box, or not at all.
struct LineCase {
    const char *name;
    StressLine line;
    bool drawn;
    Corner from, to; // in the section's coordinates, either order
};
const LineCase kLineCases[] = {
    {"diagonal", {{5, 2}, {1, 1}}, true, {3, 0}, {7, 4}},
    {"along_y", {{-30, 1}, {2, 0}}, true, {0, 1}, {10, 1}},
    {"along_z_backwards", {{8, 100}, {0, -1}}, true, {8, 0}, {8, 4}},
    {"through_a_corner_only", {{10, 0}, {1, 1}}, true, {10, 0}, {10, 0}},
    {"outside", {{0, 10}, {1, 0.1}}, false, {}, {}},
    {"no_direction", {{5, 2}, {0, 0}}, false, {}, {}},
};

class LineClip : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LineClip, EndsAtTheBoundingBox)
{
    const LineCase &c = GetParam();
    const GridField grid(10, 4, 5, 2, Linear{0, 1, -2});
    StressPicture p;
    p.field = grid.field();
    p.scale = StressScale::Diverging;
    p.line = c.line;
    const auto lines = ofClass(elementsOf(stressSvg(grid.rings(), p)), "line");
    ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
    if (!c.drawn)
        return;
    const Frame frame{10, 4};
    Corner a = frame.section({lines[0].number("x1"), lines[0].number("y1")});
    Corner b = frame.section({lines[0].number("x2"), lines[0].number("y2")});
    if (std::hypot(a.y - c.from.y, a.z - c.from.z) > std::hypot(b.y - c.from.y, b.z - c.from.z))
        std::swap(a, b);
    const double written = 0.0006 / frame.scale();
    EXPECT_NEAR(a.y, c.from.y, written);
    EXPECT_NEAR(a.z, c.from.z, written);
    EXPECT_NEAR(b.y, c.to.y, written);
    EXPECT_NEAR(b.z, c.to.z, written);
}

INSTANTIATE_TEST_SUITE_P(StressSvg, LineClip, ::testing::ValuesIn(kLineCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Markers sit at their points with their labels, escaped for XML; an arrow points the way
// its vector does (picture y downwards) and the longest given is kArrowLongest long.
TEST(StressSvg, MarkersAndArrowsSitWhereTheyBelong)
{
    const GridField grid(10, 10, 4, 4, Linear{0, 1, 1});
    StressPicture p;
    p.field = grid.field();
    p.markers = {{{10, 10}, "max 20 <corner 3> & \"B\""}, {{0, 0}, "min 0"}};
    p.arrows = {{{2, 2}, {0, 3}}, {{8, 8}, {-1.5, 0}}};
    const auto elements = elementsOf(stressSvg(grid.rings(), p));
    const auto markers = ofClass(elements, "marker");
    const auto labels = ofClass(elements, "marker-label");
    ASSERT_EQ(markers.size(), 2u);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_DOUBLE_EQ(markers[0].number("cx"), 640);
    EXPECT_DOUBLE_EQ(markers[0].number("cy"), 40);
    EXPECT_DOUBLE_EQ(markers[1].number("cx"), 40);
    EXPECT_DOUBLE_EQ(markers[1].number("cy"), 640);
    EXPECT_EQ(labels[0].text, "max 20 &lt;corner 3&gt; &amp; &quot;B&quot;");
    EXPECT_EQ(labels[1].text, "min 0");

    const auto arrows = ofClass(elements, "arrow");
    ASSERT_EQ(arrows.size(), 2u);
    // Each path: the shaft from tail to tip, then the head's two strokes.
    const auto up = loopsOf(arrows[0].at("d"));
    const auto left = loopsOf(arrows[1].at("d"));
    ASSERT_EQ(up[0].size(), 2u);
    ASSERT_EQ(left[0].size(), 2u);
    EXPECT_NEAR(up[0][0].y, 160, 0.01);
    EXPECT_NEAR(up[0][1].y, 160, 0.01);
    EXPECT_NEAR(up[0][0].z - up[0][1].z, 27, 0.011); // upwards, the longest
    EXPECT_NEAR(left[0][0].z, 160, 0.01);
    EXPECT_NEAR(left[0][0].y - left[0][1].y, 13.5, 0.011); // leftwards, half as long
    EXPECT_NEAR((left[0][0].y + left[0][1].y) / 2, 520, 0.01);
}

// Labels asked to keep apart move a line (14 units) up, then down, then two up and so on to
// the nearest place clear of those drawn before them: markers side by side at one height,
// the third label clear of the first two only two lines down, then one that clears all.
// Without it they stand where their markers put them.
TEST(StressSvg, LabelsApartDoNotCoverEachOther)
{
    const GridField grid(10, 10, 4, 4, Linear{0, 1, 1});
    StressPicture p;
    p.field = grid.field();
    p.markers = {{{0, 5}, "steel: max 3"},
                 {{0.5, 5}, "alu: min 1"},
                 {{0.2, 5}, "wood: max 4"},
                 {{9, 0}, "alu: max 2"}};
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart);
        p.labelsApart = apart;
        const auto labels = ofClass(elementsOf(stressSvg(grid.rings(), p)), "marker-label");
        ASSERT_EQ(labels.size(), 4u);
        EXPECT_DOUBLE_EQ(labels[0].number("y"), 332);
        EXPECT_DOUBLE_EQ(labels[1].number("y"), apart ? 318 : 332);
        EXPECT_DOUBLE_EQ(labels[2].number("y"), apart ? 346 : 332);
        EXPECT_DOUBLE_EQ(labels[3].number("y"), 632);
    }
}

// Input that cannot be drawn is refused with a message that names what is wrong.
struct RefusedCase {
    const char *name;
    void (*spoil)(GridField &, StressPicture &);
    const char *message;
};
const RefusedCase kRefusedCases[] = {
    {"nan_value", [](GridField &g, StressPicture &) { g.values[1] = kNaN; },
     "the stress at node 2 (1, 0) is nan, not a finite number"},
    {"infinite_value", [](GridField &g, StressPicture &) { g.values[3] = -kInfinity; },
     "the stress at node 4 (1, 1) is -inf, not a finite number"},
    {"missing_value", [](GridField &g, StressPicture &) { g.values.pop_back(); },
     "the stress field has 3 values for 4 nodes"},
    {"no_values",
     [](GridField &g, StressPicture &) {
         g.values.clear();
         g.nodes.clear();
     },
     "the stress field to draw has no values"},
    {"unknown_node", [](GridField &g, StressPicture &) { g.triangles[1][2] = 4; },
     "triangle 2 of the stress field names node 5 of 4"},
    {"nan_node", [](GridField &g, StressPicture &) { g.nodes[2].z = kNaN; },
     "node 3 of the stress field lies at (0, nan)"},
    {"nan_arrow",
     [](GridField &, StressPicture &p) {
         p.arrows = {{{0.5, 0.5}, {kNaN, 1}}};
     },
     "the stress arrow at (0.5, 0.5) is (nan, 1), not finite"},
    {"infinite_marker",
     [](GridField &, StressPicture &p) {
         p.markers = {{{kInfinity, 0}, "max"}};
     },
     "the marker \"max\" lies at (inf, 0)"},
    {"falling_range",
     [](GridField &, StressPicture &p) {
         p.range = std::array{2.0, 1.0};
     },
     "the colour bar cannot run from 2 to 1"},
    {"nan_line",
     [](GridField &, StressPicture &p) {
         p.line = StressLine{{0, 0}, {kNaN, 0}};
     },
     "the line through (0, 0) along (nan, 0) is not finite"},
    {"infinite_boundary",
     [](GridField &, StressPicture &p) {
         p.boundaries = {{Corner{0, 0}, Corner{1, -kInfinity}}};
     },
     "the material boundary from (0, 0) to (1, -inf) is not finite"},
    {"nan_name",
     [](GridField &, StressPicture &p) {
         p.names = {{{kNaN, 1}, "steel"}};
     },
     "the name \"steel\" lies at (nan, 1)"},
    {"no_corners", [](GridField &g, StressPicture &) { g.outline.clear(); },
     "the section to draw the stresses on has no corners"},
};

class Refused : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(Refused, WithItsReason)
{
    GridField grid(1, 1, 1, 1, Linear{1, 1, 1});
    StressPicture p;
    GetParam().spoil(grid, p);
    p.field = grid.field();
    try {
        stressSvg(grid.rings(), p);
        FAIL() << "drawn";
    } catch (const SectionError &e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(StressSvg, Refused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
