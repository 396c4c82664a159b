// SPDX-License-Identifier: GPL-3.0-or-later

// Drawings written by ezdxf (make_drawings.py, run by the test fixture) and small ones written
// by hand (data/, each showing one thing a reader can get wrong) read as sections, their
// values against closed formulas, their faults by message, and written back.

#include "section/dxf_drawing.h"
#include "section/elastic/arc_section.h"
#include "section/report/dxf_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// A name "data/..." is one of the drawings written by hand, any other one of ezdxf's.
std::string drawingText(const std::string &name)
{
    const bool byHand = name.rfind("data/", 0) == 0;
    std::ifstream file(byHand ? std::string(NECK_DXF_DATA_DIR) + name.substr(4)
                              : std::string(NECK_DXF_DIR) + '/' + name,
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The integrals of a part about the origin, from its own about a point (cy, cz) by the
// parallel axis theorem: the textbook composition, independent of any sum over edges.
struct Part {
    long double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0, Iyz = 0; // z^2, y^2, y z about 0

    // Integrals of 1, u, v, v^2, u^2, u v about (cy, cz).
    static Part about(long double cy, long double cz, long double A, long double Su, long double Sv,
                      long double Ivv, long double Iuu, long double Iuv)
    {
        return {A,
                Su + cy * A,
                Sv + cz * A,
                Ivv + 2 * cz * Sv + cz * cz * A,
                Iuu + 2 * cy * Su + cy * cy * A,
                Iuv + cy * Sv + cz * Su + cy * cz * A};
    }
    Part operator+(const Part &o) const
    {
        return {A + o.A, Sy + o.Sy, Sz + o.Sz, Iyy + o.Iyy, Izz + o.Izz, Iyz + o.Iyz};
    }
    Part operator-(const Part &o) const
    {
        return {A - o.A, Sy - o.Sy, Sz - o.Sz, Iyy - o.Iyy, Izz - o.Izz, Iyz - o.Iyz};
    }
};

Part rectangle(long double y0, long double z0, long double b, long double h)
{
    return Part::about(y0 + b / 2, z0 + h / 2, b * h, 0, 0, b * h * h * h / 12, h * b * b * b / 12,
                       0);
}

Part disk(long double cy, long double cz, long double r)
{
    const long double polar = kPi * r * r * r * r / 4;
    return Part::about(cy, cz, kPi * r * r, 0, 0, polar, polar, 0);
}

// The half of a disk on the side sy (+1 or -1) of its vertical diameter.
Part halfDisk(long double cy, long double cz, long double r, int sy)
{
    const long double second = kPi * r * r * r * r / 8;
    return Part::about(cy, cz, kPi * r * r / 2, sy * 2 * r * r * r / 3, 0, second, second, 0);
}

// The quarter of a disk in the quadrant (sy, sz) of its centre.
Part quarterDisk(long double cy, long double cz, long double r, int sy, int sz)
{
    const long double r3 = r * r * r;
    const long double second = kPi * r3 * r / 16;
    return Part::about(cy, cz, kPi * r * r / 4, sy * r3 / 3, sz * r3 / 3, second, second,
                       sy * sz * r3 * r / 8);
}

struct Expected {
    const char *file;
    const char *layer;
    Part part;
    std::size_t rings;
};

class DrawingValues : public testing::TestWithParam<Expected>
{
};

// Within a few units of the last place of the section's own size of each quantity: an exact
// method leaves only the roundings of the last few operations.
void expectClose(const char *what, double actual, long double expected, long double scale)
{
    const long double tolerance = 8 * std::ldexp(scale, -53);
    EXPECT_LE(std::fabs(actual - expected), tolerance)
        << what << ": " << actual << " against " << static_cast<double>(expected);
}

TEST_P(DrawingValues, AreExact)
{
    const Expected &e = GetParam();
    const DxfDrawing drawing = readDxfDrawing(drawingText(e.file), e.layer);
    ASSERT_EQ(drawing.rings.size(), e.rings);
    const SectionValues v = arcSectionValues(drawing.bulgeRings());
    const Part &p = e.part;
    const long double ys = p.Sy / p.A;
    const long double zs = p.Sz / p.A;
    const long double Iy = p.Iyy - p.A * zs * zs;
    const long double Iz = p.Izz - p.A * ys * ys;
    const long double Iyz = p.Iyz - p.A * ys * zs;
    const long double length = std::sqrt(p.A);
    expectClose("A", v.A, p.A, p.A);
    expectClose("ys", v.ys, ys, std::fabs(ys) + length);
    expectClose("zs", v.zs, zs, std::fabs(zs) + length);
    expectClose("Iy", v.Iy, Iy, Iy + Iz);
    expectClose("Iz", v.Iz, Iz, Iy + Iz);
    expectClose("Iyz", v.Iyz, Iyz, Iy + Iz);
    expectClose("Iy0", v.Iy0, p.Iyy, p.Iyy);
    expectClose("Iz0", v.Iz0, p.Izz, p.Izz);
    expectClose("Iyz0", v.Iyz0, p.Iyz, p.Iyy + p.Izz);
}

INSTANTIATE_TEST_SUITE_P(
    Ezdxf, DrawingValues,
    testing::Values(
        Expected{"rectangle.dxf", "", rectangle(0, 0, 4, 3), 1},
        // The fillet fills the inner corner's square but for a quarter disk round (2, 2).
        Expected{"fillet_l.dxf", "PROFILE",
                 rectangle(0, 0, 6, 1) + rectangle(0, 1, 1, 5) + rectangle(1, 1, 1, 1) -
                     quarterDisk(2, 2, 1, -1, -1),
                 1},
        Expected{"circle.dxf", "", disk(10, 20, 5), 1},
        Expected{"mirrored_circle.dxf", "", disk(-10, 0, 2), 1},
        Expected{"plate_two_holes.dxf", "",
                 rectangle(0, 0, 100, 60) - disk(25, 30, 10) - disk(70, 30, 15), 3},
        Expected{"tube.dxf", "", disk(0, 0, 20) - disk(0, 0, 15), 2},
        Expected{"r12_polyline.dxf", "", rectangle(0, 0, 2, 4) + halfDisk(2, 2, 2, 1), 1},
        Expected{"line_arc_chain.dxf", "",
                 rectangle(0, 0, 10, 4) + halfDisk(10, 2, 2, 1) + halfDisk(0, 2, 2, -1), 1},
        // An ARC seen from below (extrusion 0, 0, -1) in a chain of LINEs that is symmetric
        // in no axis: the quarter circle round (2, 1) from (4, 1) to (2, 3) bulges outwards
        // only if mirroring turns its bulge's sign too.
        Expected{"data/mirrored_arc_chain.dxf", "",
                 rectangle(0, 0, 4, 1) + rectangle(0, 1, 2, 2) + quarterDisk(2, 1, 2, 1, 1), 1},
        // An ARC from 30 to 30 degrees is a full turn.
        Expected{"data/arc_full_turn.dxf", "", disk(1, 2, 3), 1},
        // The open LINE in paper space is no part of the section.
        Expected{"data/paper_space.dxf", "", rectangle(0, 0, 4, 4), 1}),
    [](const testing::TestParamInfo<Expected> &info) {
        std::string name = info.param.file;
        name = name.substr(name.rfind('/') + 1);
        return name.substr(0, name.find('.'));
    });

// The ends of an arc at multiples of 90 degrees lie on the axes exactly: the quarter of the
// unit disc left of the z axis from an ARC of 90 to 180 degrees and two LINEs. The library's
// cos(pi / 2) is 2^-64 or so, which would put the arc's start a little off the z axis.
TEST(DrawingValues, ArcEndsOnTheAxesExactly)
{
    const DxfDrawing drawing = readDxfDrawing(drawingText("data/quarter_disc.dxf"), "");
    const std::vector<BulgeRing> expected = {
        {{0, 1, static_cast<double>(std::tan(kPi / 8))}, {-1, 0, 0}, {0, 0, 0}}};
    EXPECT_EQ(drawing.bulgeRings(), expected);
    const SectionValues v = arcSectionValues(drawing.bulgeRings());
    // The centroid of a quarter disc: 4 r / (3 pi) from both straight edges.
    EXPECT_EQ(v.ys, -v.zs);
    EXPECT_EQ(v.yMax, 0);
    EXPECT_EQ(v.zMin, 0);
}

// A circle gives pi r^2 and pi r^4 / 4 rounded once, not a polygon's values.
TEST(DrawingValues, CircleToTheLastDigit)
{
    const SectionValues v =
        arcSectionValues(readDxfDrawing(drawingText("circle.dxf"), "").bulgeRings());
    EXPECT_EQ(v.A, static_cast<double>(kPi * 25));
    EXPECT_EQ(v.Iy, static_cast<double>(kPi * 625 / 4));
    EXPECT_EQ(v.Iz, static_cast<double>(kPi * 625 / 4));
    EXPECT_EQ(v.ys, 10);
    EXPECT_EQ(v.zs, 20);
    EXPECT_EQ(v.yMax, 15);
    EXPECT_EQ(v.zMin, 15);
}

TEST(DrawingUnits, AreNamedFromTheHeader)
{
    EXPECT_EQ(readDxfDrawing(drawingText("circle.dxf"), "").insunits, 6);
    EXPECT_EQ(unitName(6), "metres");
    EXPECT_EQ(unitName(4), "millimetres");
    EXPECT_EQ(unitName(99), "");
    // R12 has no $INSUNITS.
    EXPECT_FALSE(readDxfDrawing(drawingText("r12_polyline.dxf"), "").insunits);
}

struct Fault {
    const char *file;
    const char *layer;
    std::vector<std::string> messages; // each the start of one fault, or a part of it
};

class DrawingFaults : public testing::TestWithParam<Fault>
{
};

TEST_P(DrawingFaults, AreNamedWithLayerHandleAndPoint)
{
    const Fault &f = GetParam();
    try {
        readDxfDrawing(drawingText(f.file), f.layer);
        FAIL() << f.file << " was read";
    } catch (const DxfError &error) {
        ASSERT_EQ(error.faults().size(), f.messages.size()) << error.what();
        for (std::size_t i = 0; i < f.messages.size(); ++i) {
            EXPECT_NE(error.faults()[i].find(f.messages[i]), std::string::npos)
                << error.faults()[i] << "\nshould hold\n"
                << f.messages[i];
        }
    }
}

// The handles are ezdxf's, given in the order it writes the entities.
INSTANTIATE_TEST_SUITE_P(
    Ezdxf, DrawingFaults,
    testing::Values(
        Fault{"open_chain.dxf",
              "",
              {"LINE 2F on layer '0' at (0, 0): the outline is open: this end meets no other",
               "LINE 31 on layer '0' at (0, 5): the outline is open: this end meets no other"}},
        Fault{"gap.dxf",
              "",
              {"LINE 2F on layer '0' at (0, 0): a gap of 0.01 to the end of LINE 32 on layer "
               "'0' at (0, 0.01), more than the joining tolerance 1e-05"}},
        Fault{"crossing.dxf",
              "",
              {"the outlines cross or touch at (4, 1): LWPOLYLINE 2F on layer 'A' and "
               "LWPOLYLINE 30 on layer 'B'"}},
        Fault{"spline.dxf",
              "",
              {"SPLINE 30 on layer 'CURVES' at (5, 0): a SPLINE cannot bound a section"}},
        Fault{"fillet_l.dxf",
              "",
              {"TEXT 30 on layer 'NOTES' at (3, 4): a TEXT cannot bound a section"}},
        Fault{"fillet_l.dxf",
              "WALLS",
              {"no outline on layer 'WALLS'; the drawing's layers: "
               "'PROFILE', 'NOTES'"}},
        // Numbers that dxflib would read as something else: each names the entity, its
        // handle and the group, and the text as the file has it.
        Fault{"data/vertex_count_short.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 90 (vertex count) is 3, but the "
               "polyline has 4 vertices"}},
        Fault{"data/vertex_count_4e9.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 90 (vertex count): '4000000000' is "
               "out of range"}},
        // dxflib would make room for 200 million vertices at once.
        Fault{"data/vertex_count_beyond_text.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0': group 90: '200000000' is more than the drawing can "
               "hold"}},
        Fault{"data/x_nan.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 10 (x): 'nan' is not a number"}},
        Fault{"data/x_inf.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 10 (x): 'inf' is not a number"}},
        Fault{"data/x_trailing_letters.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 10 (x): '5abc' is not a number"}},
        Fault{"data/x_empty.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 10 (x): a number is missing"}},
        Fault{"data/bulge_nan.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 42 (bulge): 'nan' is not a number"}},
        Fault{"data/bulge_inf.dxf",
              "",
              {"LWPOLYLINE 2F on layer '0' at (0, 0): group 42 (bulge): 'inf' is not a number"}},
        // A vertex of an R12 POLYLINE is an entity of its own.
        Fault{"data/r12_vertex_bulge_inf.dxf",
              "",
              {"VERTEX 32 on layer '0' at (4, 0): group 42 (bulge): 'inf' is not a number"}},
        Fault{"data/circle_radius_nan.dxf",
              "",
              {"CIRCLE 30 on layer '0' at (0, 0): group 40 (radius): 'nan' is not a number"}},
        Fault{"data/circle_radius_inf.dxf",
              "",
              {"CIRCLE 30 on layer '0' at (0, 0): group 40 (radius): 'inf' is not a number"}},
        // Finite coordinates whose extent is not.
        Fault{"data/square_1e308.dxf",
              "",
              {"the drawing is out of range: its extent from (-1e+308, -1e+308) to (1e+308, "
               "1e+308) is beyond the largest double"}},
        Fault{"data/circle_1e308.dxf",
              "",
              {"the drawing is out of range: its extent from (-1e+308, 0) to (1e+308, 0) is "
               "beyond the largest double"}},
        // A fifth LINE from a corner of a square: told once, from the first of the three ends.
        Fault{"data/three_ends_meet.dxf",
              "",
              {"LINE 30 on layer '0' at (0, 0): 3 ends of outlines meet here; a section's outline "
               "meets one other end at each corner",
               "LINE 34 on layer '0' at (2, 2): the outline is open: this end meets no other"}},
        // Three corners on one line.
        Fault{"data/no_area.dxf",
              "",
              {"LINE 30 on layer '0' at (0, 0): the outline encloses no area"}},
        // A layer's name is shown, not obeyed.
        Fault{"data/layer_escape.dxf",
              "",
              {"TEXT 31 on layer '\\x1b[31mRED' at (1, 1): a TEXT cannot bound a section"}}),
    [](const testing::TestParamInfo<Fault> &info) {
        std::string name = info.param.file;
        name = name.substr(name.rfind('/') + 1);
        return name.substr(0, name.find('.')) + (info.param.layer[0] ? "_layer" : "");
    });

// The note on a drawing's layers lists the first ten and counts the rest; a layer given on
// the command line is quoted as the drawing's are.
TEST(DrawingFaults, LayersAreListedShortAndQuoted)
{
    try {
        readDxfDrawing(drawingText("data/many_layers.dxf"), "");
        FAIL();
    } catch (const DxfError &error) {
        EXPECT_EQ(error.note(), "note: the drawing has the layers 'L0', 'L1', 'L2', 'L3', 'L4', "
                                "'L5', 'L6', 'L7', 'L8', 'L9' and 3 more; --layer NAME takes "
                                "one alone");
    }
    try {
        readDxfDrawing(drawingText("data/layer_escape.dxf"), "\x1b]0;title\x07");
        FAIL();
    } catch (const DxfError &error) {
        EXPECT_STREQ(error.what(), "no outline on layer '\\x1b]0;title\\x07'; the drawing's "
                                   "layers: '0', '\\x1b[31mRED'");
    }
}

// However many faults a drawing has, the first nineteen are told and the rest counted: 25
// LINEs far apart are 50 open ends.
TEST(DrawingFaults, TheFirstFewAreToldAndTheRestCounted)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < 25; ++k)
        text += "0\nLINE\n10\n0\n20\n" + std::to_string(10 * k) + "\n11\n100\n21\n" +
                std::to_string(10 * k) + "\n";
    text += "0\nENDSEC\n0\nEOF\n";
    try {
        readDxfDrawing(text, "");
        FAIL();
    } catch (const DxfError &error) {
        ASSERT_EQ(error.faults().size(), kMaxFaults);
        EXPECT_EQ(error.faults()[0],
                  "LINE (no handle) on layer '0' at (0, 0): the outline is open: this end meets "
                  "no other");
        EXPECT_EQ(error.faults().back(), "and 31 more");
        EXPECT_EQ(std::string(error.what()).rfind("50 faults in the drawing, the first: LINE", 0),
                  0u);
    }
}

TEST(DrawingFaults, TextIsNoDrawing)
{
    try {
        readDxfDrawing("0 0\n1 0\n0 1\n", "");
        FAIL();
    } catch (const DxfError &error) {
        EXPECT_STREQ(error.what(),
                     "the text is no ASCII DXF drawing (no ENTITIES section or no EOF)");
    }
    EXPECT_TRUE(looksLikeDxf(drawingText("rectangle.dxf")));
    EXPECT_FALSE(looksLikeDxf("0 0\n1 0\n0 1\n"));
    EXPECT_TRUE(looksLikeDxf("999\nwritten by hand\n  0\r\nSECTION\r\n"));
    EXPECT_FALSE(looksLikeDxf("999\n"));
}

class WrittenDrawing : public testing::TestWithParam<const char *>
{
};

// Written by dxflib's writer and read back, every ring comes back bit for bit.
TEST_P(WrittenDrawing, ReadsBackAsTheSameRings)
{
    const std::string file = GetParam();
    const DxfDrawing drawing =
        readDxfDrawing(drawingText(file), file == "fillet_l.dxf" ? "PROFILE" : "");
    const auto rings = drawing.bulgeRings();
    const std::string path = "written_" + file;
    ASSERT_TRUE(writeDxfDrawing(path, rings, arcSectionValues(rings), drawing.insunits));
    std::ifstream written(path, std::ios::binary);
    std::ostringstream text;
    text << written.rdbuf();
    const DxfDrawing back = readDxfDrawing(text.str(), kSectionLayer);
    EXPECT_EQ(back.bulgeRings(), rings);
    EXPECT_EQ(back.insunits, drawing.insunits);
}

INSTANTIATE_TEST_SUITE_P(Ezdxf, WrittenDrawing,
                         testing::Values("rectangle.dxf", "fillet_l.dxf", "circle.dxf",
                                         "plate_two_holes.dxf", "r12_polyline.dxf",
                                         "line_arc_chain.dxf"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(WrittenDrawing, UnwritablePathIsReported)
{
    EXPECT_FALSE(writeDxfDrawing("no-such-folder/section.dxf", {}, SectionValues{}, {}));
}

} // namespace
