// SPDX-License-Identifier: GPL-3.0-or-later

// n-eck-werte on drawings: the report names the drawing, faults go to standard error with
// the file, and the options that belong to drawings.

#include "werte/werte_run.h"

#include "section/dxf_drawing.h"
#include "section/report/dxf_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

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
                          "8 corners in 3 rings, 2 of them holes; the first counter-clockwise\n",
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
    // The report's own rows name the rings and the holes.
    EXPECT_EQ(csv.out.rfind("quantity,value\narcs,1\ncorners,4\nrings,1\nholes,0\n", 0), 0u)
        << csv.out;
    // The D's halving lines: z = 2 by symmetry, and y = 1 + pi / 4 in its rectangle, which
    // holds more than half of the 8 + 2 pi; the modulus about that from the rectangle's two
    // parts and the half disc's first moment, 2 pi (2 - ypl) + 16 / 3.
    auto value = [&](const std::string &key) {
        const std::size_t at = csv.out.find('\n' + key + ',');
        EXPECT_NE(at, std::string::npos) << key << '\n' << csv.out;
        return at == std::string::npos ? std::nan("")
                                       : std::stod(csv.out.substr(at + key.size() + 2));
    };
    const double pi = std::acos(-1.0);
    const double yPl = 1 + pi / 4;
    EXPECT_NEAR(value("y_pl"), yPl, 1e-15);
    EXPECT_NEAR(value("z_pl"), 2, 1e-15);
    const double Wz = 2 * yPl * yPl + 2 * (2 - yPl) * (2 - yPl) + 2 * pi * (2 - yPl) + 16.0 / 3;
    EXPECT_NEAR(value("W_pl_z"), Wz, 1e-14);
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
                            "n-eck-werte: <stdin>: option '--layer' applies to DXF drawings only"}),
    [](const testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

// --check on a drawing with arcs sets the textbook formulas beside the exact values: for a
// circle of radius 5 near the origin they agree.
TEST(DxfRun, CheckWithArcsSetsTheTextbookBeside)
{
    const Outcome csv = run({"--check", "--format", "csv", "--mesh", "off", drawing("circle.dxf")});
    ASSERT_EQ(csv.status, 0) << csv.err;
    for (const char *key : {"A", "ys", "zs", "Iy", "Iz", "Iyz"}) {
        const std::string row = std::string("\ndigits_lost_") + key + ',';
        const std::size_t at = csv.out.find(row);
        ASSERT_NE(at, std::string::npos) << key << '\n' << csv.out;
        EXPECT_LE(std::stod(csv.out.substr(at + row.size())), 1.0) << key << '\n' << csv.out;
    }
    const std::size_t plainA = csv.out.find("\nplain_A,");
    ASSERT_NE(plainA, std::string::npos) << csv.out;
    EXPECT_NEAR(std::stod(csv.out.substr(plainA + 9)), 25 * std::acos(-1.0), 1e-13);
}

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
    // Read whole, the centroid and the axes beside the rings are faults, and the report
    // says that the section's layer can be taken alone.
    const Outcome whole = run({file});
    EXPECT_EQ(whole.status, 1);
    EXPECT_NE(whole.err.find("n-eck-werte: " + file +
                             ": note: the drawing has the layers 'SECTION', 'CENTROID', "
                             "'PRINCIPAL_AXES'; --layer NAME takes one alone\n"),
              std::string::npos)
        << whole.err;
    EXPECT_EQ(run({"--layer", "SECTION", "--format", "csv", file}).status, 0);
    std::filesystem::remove(file);
}

TEST(DxfRun, UnwritableDrawingIsAnError)
{
    const Outcome o = run({"--dxf", "no-such-folder/out.dxf", drawing("circle.dxf")});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("n-eck-werte: cannot write 'no-such-folder/out.dxf'", 0), 0u) << o.err;
}

// Every write of --dxf and its close are checked: a full disc, or a limit of the file's size
// that cuts it, is an error with the file's name and the system's reason, as for --svg.
TEST(DxfRun, FailedWritesOfTheDrawingAreErrors)
{
    if (std::filesystem::exists("/dev/full")) {
        const Outcome full = run({"--mesh", "off", "--dxf", "/dev/full", drawing("circle.dxf")});
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.out, "");
        EXPECT_EQ(full.err, "n-eck-werte: cannot write '/dev/full': " +
                                std::string(std::strerror(ENOSPC)) + '\n');
    }
    // A drawing takes some 10 kB; 4 kB of it are written. The signal that the limit raises
    // is ignored, as a shell's trap may, so that the write fails.
    const std::string file = "dxf_run_test_cut.dxf";
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit cut{4096, limit.rlim_max};
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
    const Outcome o = run({"--mesh", "off", "--dxf", file, drawing("circle.dxf")});
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "n-eck-werte: cannot write '" + file +
                         "': " + std::string(std::strerror(EFBIG)) + '\n');
    std::filesystem::remove(file);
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

// A drawing of straight edges is the section its corners are as text: the same holes by the
// same nesting, the same perimeter, plastic values, torsion and plain check, after the
// drawing's own rows.
TEST(DxfRun, StraightEdgesGiveWhatCornerTextGives)
{
    const Outcome text =
        run({"--format", "csv", "--check"}, "0 0\n10 0\n10 6\n0 6\n\n2 2\n2 4\n8 4\n8 2\n");
    ASSERT_EQ(text.status, 0) << text.err;
    const Outcome drawn = run({"--format", "csv", "--check", drawing("box_hole.dxf")});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string header = "quantity,value\n";
    ASSERT_EQ(text.out.rfind(header, 0), 0u);
    EXPECT_EQ(drawn.out,
              header + "arcs,0\nunits,millimetres\ninsunits,4\n" + text.out.substr(header.size()));
    // 60 - 12, and 10 6^2 / 4 - 6 2^2 / 4 about the halving line z = 3.
    for (const char *row : {"\nholes,1\n", "\nA,48\n", "\nperimeter,48\n", "\nz_pl,3\n",
                            "\nW_pl_y,84\n", "\nplain_A,48\n"})
        EXPECT_NE(drawn.out.find(row), std::string::npos) << row << drawn.out;
}

// The perimeter takes each arc with its length, not its chords'.
TEST(DxfRun, PerimeterOfArcs)
{
    constexpr double kPi = 3.14159265358979323846;
    const struct {
        const char *file;
        double length;
    } cases[] = {{"circle.dxf", 10 * kPi},
                 {"tube.dxf", 70 * kPi},
                 {"r12_polyline.dxf", 8 + 2 * kPi},
                 {"plate_two_holes.dxf", 320 + 50 * kPi}};
    for (const auto &c : cases) {
        const Outcome o = run({"--format", "csv", "--mesh", "off", drawing(c.file)});
        ASSERT_EQ(o.status, 0) << o.err;
        const std::size_t at = o.out.find("\nperimeter,");
        ASSERT_NE(at, std::string::npos) << o.out;
        EXPECT_NEAR(std::stod(o.out.substr(at + 11)), c.length, 4e-16 * c.length) << c.file;
    }
}

// Every ring of a drawing is drawn, the arcs as chords; with "-" in place of the report.
TEST(DxfRun, PictureOfSeveralRings)
{
    const Outcome o = run({"--svg", "-", drawing("tube.dxf")});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.rfind("<?xml", 0), 0u) << o.out.substr(0, 200);
    const std::size_t path = o.out.find("fill-rule=\"evenodd\" d=\"M ");
    ASSERT_NE(path, std::string::npos);
    // Two rings: two moves in the one path.
    EXPECT_NE(o.out.find(" M ", path), std::string::npos);
    EXPECT_EQ(o.out.find("A   "), std::string::npos);
}

// A first line "0" or "999" is read as the start of a drawing only if the text is one; corner
// text stays corner text, with its reasons and its line numbers.
TEST(DxfRun, CornerTextThatStartsLikeADrawing)
{
    const Outcome one = run({}, "0\n1 0\n0 1\n");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.err, "n-eck-werte: <stdin>:1: only one number; a corner needs y and z\n");
    const Outcome blank = run({"--format", "csv", "--mesh", "off"}, "\n\n0 0\n1 0\n0 1\n");
    EXPECT_EQ(blank.status, 0) << blank.err;
    EXPECT_NE(blank.out.find("\nA,0.5\n"), std::string::npos) << blank.out;
}
