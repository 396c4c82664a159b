// SPDX-License-Identifier: GPL-3.0-or-later

// A drawing's one outline as the window's lists take it, and drawings of several outlines
// refused in the window's words.

#include "window/drawing_corners.h"
#include "window/section_drawing.h"

#include "section/elastic/arc_section.h"
#include "section/report/dxf_write.h"

#include "section/dxf_drawing.h"
#include "section/text/section_error.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

std::string drawingText(const std::string &name)
{
    std::ifstream file(std::string(NECK_DXF_DIR) + '/' + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The window takes one outline: its corners as the shortest texts with the window's decimal
// separator, arcs as chords on the arc.
TEST(WindowCorners, OneOutline)
{
    const auto rectangle = windowCorners(readDxfDrawing(drawingText("rectangle.dxf"), ""), ',');
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"0", "0"}, {"4", "0"}, {"4", "3"}, {"0", "3"}};
    EXPECT_EQ(rectangle, expected);

    const auto circle = windowCorners(readDxfDrawing(drawingText("circle.dxf"), ""), ',', 0.01);
    // A chord of half angle a stands 5 (1 - cos a) off; 0.01 allows a = 0.0633, so each half
    // circle takes ceil(pi/2 / 0.0633) = 25 chords.
    ASSERT_EQ(circle.size(), 50u);
    EXPECT_EQ(circle[0], (std::pair<std::string, std::string>{"5", "20"}));
    for (const auto &[y, z] : circle) {
        std::string yPoint = y, zPoint = z;
        std::replace(yPoint.begin(), yPoint.end(), ',', '.');
        std::replace(zPoint.begin(), zPoint.end(), ',', '.');
        EXPECT_NEAR(std::hypot(std::stod(yPoint) - 10, std::stod(zPoint) - 20), 5, 1e-13);
        EXPECT_EQ(y.find('.'), std::string::npos);
    }
}

TEST(WindowCorners, SeveralOutlinesAreRefused)
{
    const auto refusal = [](const char *file) {
        try {
            windowCorners(readDxfDrawing(drawingText(file), ""), ',');
        } catch (const SectionError &error) {
            return std::string(error.what());
        }
        return std::string("taken");
    };
    EXPECT_EQ(refusal("plate_two_holes.dxf"),
              "Die Zeichnung enthält 3 Umrisse, davon 2 Löcher; das Fenster rechnet mit einem "
              "Umriss, n-eck-werte berechnet sie alle.");
    EXPECT_EQ(refusal("tube.dxf"), "Die Zeichnung enthält 2 Umrisse, davon 1 Loch; das Fenster "
                                   "rechnet mit einem Umriss, n-eck-werte berechnet sie alle.");
}

// What n-eck-werte --dxf writes, a section with its centroid and axes on layers of their own,
// opens in the window with the section's layer alone, a quarter circle's arc as chords.
TEST(WindowCorners, WrittenDrawingOpensFromItsSectionLayer)
{
    const std::vector<BulgeRing> rings = {{{0, 0, 0}, {10, 0, 0.41421356237309503}, {0, 10, 0}}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("viertelkreis.dxf").toStdString();
    ASSERT_TRUE(writeDxfDrawing(path, rings, arcSectionValues(rings), 4));
    const std::string text = [&] {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream all;
        all << file.rdbuf();
        return all.str();
    }();
    // Read whole, the centroid's point and the axes are no outline.
    EXPECT_THROW(readDxfDrawing(text, ""), DxfError);

    const DrawingLists read = ReadDrawingLists(text, ',');
    ASSERT_TRUE(read.lists) << read.refusal;
    const SectionLists &lists = *read.lists;
    ASSERT_EQ(lists.y.size(), lists.z.size());
    ASSERT_GT(lists.y.size(), 4u);
    EXPECT_EQ(lists.y[0], "0");
    EXPECT_EQ(lists.z[0], "0");
    EXPECT_EQ(lists.y[1], "10");
    EXPECT_EQ(lists.z[1], "0");
    for (std::size_t i = 2; i + 1 < lists.y.size(); ++i) {
        std::string y = lists.y[i], z = lists.z[i];
        std::replace(y.begin(), y.end(), ',', '.');
        std::replace(z.begin(), z.end(), ',', '.');
        EXPECT_NEAR(std::hypot(std::stod(y), std::stod(z)), 10, 1e-12) << y << " " << z;
    }
}

} // namespace
