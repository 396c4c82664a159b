// SPDX-License-Identifier: GPL-3.0-or-later

// n-eck-werte on drawings: the report names the drawing, faults go to standard error with
// the file, and the options that belong to drawings.

#include "werte/werte_run.h"

#include "werte/dxf/dxf_drawing.h"
#include "werte/dxf/dxf_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string drawing(const std::string &name)
{
    return std::string(NECK_DXF_DIR) + '/' + name;
}

Outcome run(const std::vector<std::string> &arguments, const std::string &input = "")
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runWerte(arguments, in, out, err, ',');
    return {status, out.str(), err.str()};
}

std::string fileText(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(DxfRun, TextReportNamesRingsHolesArcsAndUnits)
{
    const Outcome o = run({drawing("plate_two_holes.dxf")});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // The finite elements mesh the arcs as chords within 1e-6 of the plate's 100 mm.
    EXPECT_EQ(o.out.rfind("drawing: 3 rings, 2 holes, 4 arcs taken exactly\n"
                          "units: millimetres ($INSUNITS 4)\n"
                          "arcs as chords within 0,0001 of them for the finite elements and the "
                          "picture\n"
                          "8 corners, counter-clockwise\n",
                          0),
              0u)
        << o.out;
    // 6000 - 325 pi, with the locale's comma.
    EXPECT_NE(o.out.find("A         =     4978,982387583317 "), std::string::npos) << o.out;
}

TEST(DxfRun, MachineReportsCarryTheDrawing)
{
    const Outcome json = run({"--format", "json", drawing("circle.dxf")});
    EXPECT_EQ(json.out.rfind("{\n  \"drawing\": {\"rings\": 1, \"holes\": 0, \"arcs\": 2, "
                             "\"units\": \"metres\", \"insunits\": 6, \"arc_tolerance\": 1e-05},"
                             "\n  \"corners\": 2,",
                             0),
              0u)
        << json.out;
    const Outcome csv = run({"--format", "csv", "--mesh", "off", drawing("r12_polyline.dxf")});
    EXPECT_EQ(csv.out.rfind("quantity,value\nrings,1\nholes,0\narcs,1\ncorners,4\n", 0), 0u)
        << csv.out;
}

TEST(DxfRun, RecognisedByItsFirstGroupFromStandardInput)
{
    const Outcome o = run({"--format", "csv"}, fileText(drawing("rectangle.dxf")));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\nA,12\n"), std::string::npos) << o.out;
}

TEST(DxfRun, EveryFaultOnItsOwnLineAndNoResult)
{
    const std::string file = drawing("open_chain.dxf");
    const Outcome o = run({file});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "n-eck-werte: " + file +
                         ": LINE 2F on layer '0' at (0, 0): the outline is open: this end meets "
                         "no other\n"
                         "n-eck-werte: " +
                         file +
                         ": LINE 31 on layer '0' at (0, 5): the outline is open: this end meets "
                         "no other\n");
}

TEST(DxfRun, LayerTakesOneLayer)
{
    EXPECT_EQ(run({drawing("fillet_l.dxf")}).status, 1);
    const Outcome o = run({"--layer", "profile", "--format", "csv", drawing("fillet_l.dxf")});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("arcs,1\n"), std::string::npos) << o.out;
}

struct Refused {
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    std::string message;
};

class RefusedRun : public testing::TestWithParam<Refused>
{
};

TEST_P(RefusedRun, SaysWhy)
{
    const Refused &r = GetParam();
    const Outcome o = run(r.arguments, r.input);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(r.message), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRun,
    testing::Values(Refused{"layer_on_text",
                            {"--layer", "A"},
                            "0 0\n1 0\n0 1\n",
                            "n-eck-werte: <stdin>: option '--layer' applies to DXF drawings only"},
                    Refused{
                        "check_with_arcs",
                        {"--check", drawing("circle.dxf")},
                        "",
                        "option '--check' compares with plain sums over the corners of one outline "
                        "without arcs; this drawing has 1 ring and 2 arcs"},
                    Refused{"svg_of_holes",
                            {"--svg", "unwritten.svg", drawing("tube.dxf")},
                            "",
                            "option '--svg' draws one outline; this drawing has 2 rings"}),
    [](const testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

// A corner text goes into a drawing too, read back as the same corners.
TEST(DxfRun, CornerTextWrittenAsADrawing)
{
    const std::string file = "dxf_run_test_text.dxf";
    const Outcome o = run({"--dxf", file, "--format", "csv"}, "0 0\n4 0\n4 0.1\n0 3\n");
    EXPECT_EQ(o.status, 0) << o.err;
    const DxfDrawing back = readDxfDrawing(fileText(file), kSectionLayer);
    const std::vector<BulgeRing> expected = {{{0, 0, 0}, {4, 0, 0}, {4, 0.1, 0}, {0, 3, 0}}};
    EXPECT_EQ(back.bulgeRings(), expected);
    EXPECT_FALSE(back.insunits);
    std::filesystem::remove(file);
}

TEST(DxfRun, UnwritableDrawingIsAnError)
{
    const Outcome o = run({"--dxf", "no-such-folder/out.dxf", drawing("circle.dxf")});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("n-eck-werte: cannot write 'no-such-folder/out.dxf'", 0), 0u) << o.err;
}

// The finite elements mesh the arcs as chords: a circle's and a tube's torsion constant is
// their polar moment, pi (R^4 - r^4) / 2, within the mesh's 1e-4.
TEST(DxfRun, TorsionOfArcsFromTheirChords)
{
    constexpr double kPi = 3.14159265358979323846;
    const struct {
        const char *file;
        double polar;
    } cases[] = {{"circle.dxf", kPi * 625 / 2}, {"tube.dxf", kPi * (160000.0 - 50625) / 2}};
    for (const auto &c : cases) {
        const Outcome o = run({"--format", "csv", drawing(c.file)});
        ASSERT_EQ(o.status, 0) << o.err;
        const std::size_t at = o.out.find("\nI_T,");
        ASSERT_NE(at, std::string::npos) << o.out;
        EXPECT_NEAR(std::stod(o.out.substr(at + 5)), c.polar, 1e-4 * c.polar) << c.file;
    }
}

// A file named as a drawing is read as one, whatever it holds.
TEST(DxfRun, NamedAsADrawingButText)
{
    const std::string file = "dxf_run_test_corners.DXF";
    std::ofstream(file, std::ios::binary) << "0 0\n1 0\n0 1\n";
    const Outcome o = run({file});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "n-eck-werte: " + file +
                         ": the text is no ASCII DXF drawing (no ENTITIES section or no EOF)\n");
    std::filesystem::remove(file);
}

// The picture draws arcs as chords within the tolerance, and the report says so.
TEST(DxfRun, PictureOfArcsNamesItsTolerance)
{
    const std::string svg = "dxf_run_test_circle.svg";
    const Outcome o = run({"--svg", svg, "--arc-tolerance", "0,001", drawing("circle.dxf")});
    EXPECT_EQ(o.status, 2); // the option takes a '.' like every machine-readable number
    const Outcome fine = run({"--svg", svg, "--arc-tolerance", "0.001", drawing("circle.dxf")});
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_NE(fine.out.find("arcs as chords within 0,001 of them for the finite elements and "
                            "the picture\n"),
              std::string::npos)
        << fine.out;
    EXPECT_NE(fileText(svg).find("<polygon"), std::string::npos);
    std::filesystem::remove(svg);
}

} // namespace
