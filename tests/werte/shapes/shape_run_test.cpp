// SPDX-License-Identifier: GPL-3.0-or-later

// n-eck-werte --shape end to end: the report, the picture, the drawing written and read back,
// and the command lines it refuses.

#include "werte/werte_run.h"

#include "werte/shape_option.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Calls runWerte inside the test process with string streams in place of the standard ones, and
// judges --shape by the exit status and the texts left behind. run collects these in an Outcome,
// and csvValue picks single quantities out of a CSV report. Tests that write files use the
// ShapeRun fixture, which gives them a directory of their own; one of them feeds the drawing from
// a first run into a second. Refused command lines stand in a table and need no directory.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Standard input holds text that is no section, so that reading it would show.
Outcome run(const std::vector<std::string> &arguments, char separator = '.')
{
    std::istringstream in("no section\n");
    std::ostringstream out;
    std::ostringstream err;
    const int status = runWerte(arguments, in, out, err, separator);
    return {status, out.str(), err.str()};
}

// Returns the text between the key's comma and the end of its line: "arcs" gives "4" from the line
// "arcs,4". An absent key gives a text naming it, so that a failed comparison shows which quantity
// was missing.
std::string csvValue(const std::string &report, const std::string &key)
{
    // The line break in front and the comma behind make the whole name match, so that "A" is not
    // found inside a longer one. A key on the very first line is therefore not found, which is
    // where the CSV header stands.
    const std::string line = "\n" + key + ",";
    const std::size_t at = report.find(line);
    if (at == std::string::npos)
        return "(no " + key + ")";
    const std::size_t start = at + line.size();
    // If no line break follows, find returns npos and substr stops at the end of the report.
    return report.substr(start, report.find('\n', start) - start);
}

// The directory carries the test's name, so tests of this fixture that run at the same time in
// separate processes do not delete each other's files.
class ShapeRun : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        directory = fs::temp_directory_path() / (std::string("shape_run_test_") + info->name());
        // Clears what a run that was cut off before TearDown may have left; a directory that does
        // not exist is no error.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    // Runs after a failed ASSERT too, since that only leaves the test body.
    void TearDown() override { fs::remove_all(directory); }
    std::string path(const std::string &name) const { return (directory / name).string(); }
    fs::path directory;
};

// Already in the form's key order with shortest numbers, so the text report is expected to repeat
// it unchanged.
const std::string kIpe300 = "i:h=300,b=150,tw=7.1,tf=10.7,r=15";

TEST_F(ShapeRun, ReportNamesTheShapeInEveryFormat)
{
    // The decimal comma applies to the values of the text report, while its shape line keeps the
    // point and so stays valid as an argument of --shape.
    const Outcome text = run({"--shape", kIpe300, "--mesh", "off"}, ',');
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out.substr(0, text.out.find("\n\n")),
              "shape: i:h=300,b=150,tw=7.1,tf=10.7,r=15 (1 ring, 0 holes, 4 arcs taken exactly)\n"
              "16 corners, counter-clockwise");
    // The line break and the closing blank pin the whole number; a further digit would fail.
    EXPECT_NE(text.out.find("\nA         =     5381,201652942294 "), std::string::npos) << text.out;

    // With the mesh, the chords' tolerance is a millionth of the section's 300.
    const Outcome csv = run({"--shape=" + kIpe300, "--format", "csv", "--mesh", "20"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // Cut before the corners row, so the test holds the exact order of the rows that describe the
    // shape. The tolerance is 300 * 1e-6 = 3e-04.
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\ncorners,")),
              "quantity,value\nshape,i\nshape_h,300\nshape_b,150\nshape_tw,7.1\nshape_tf,10.7\n"
              "shape_r,15\narcs,4\narc_tolerance,3e-04");
    EXPECT_EQ(csvValue(csv.out, "A"), "5381.201652942294");

    // A tube has an outer ring and a hole, which gives counts that differ from those of the I.
    const Outcome json = run({"--shape", "rohr:d=100,t=5", "--format", "json", "--mesh", "off"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.substr(0, json.out.find("\n  \"corners\"")),
              "{\n  \"shape\": {\"kind\": \"rohr\", \"d\": 100, \"t\": 5, \"rings\": 2, "
              "\"holes\": 1, \"arcs\": 4},");
}

// What --dxf writes reads back as a drawing with the same values: the arcs go out as the
// bulges they are.
TEST_F(ShapeRun, WrittenDrawingReadsBackWithTheSameValues)
{
    // An open profile with straight edges and fillets, a section with a hole, and an outline made
    // of arcs alone.
    for (const std::string &shape :
         {kIpe300, std::string("kasten:b=200,h=100,t=10,ra=25,ri=15"), std::string("kreis:d=10")}) {
        const std::string drawing = path("profil.dxf");
        const Outcome written =
            run({"--shape", shape, "--format", "csv", "--mesh", "off", "--dxf", drawing});
        // Fatal, because the second run has nothing to read if the drawing was not written.
        ASSERT_EQ(written.status, 0) << written.err;
        // The drawing is now the input file, and --layer picks the layer that holds the outline.
        const Outcome read =
            run({"--layer", "SECTION", "--format", "csv", "--mesh", "off", drawing});
        ASSERT_EQ(read.status, 0) << read.err;
        // The values are compared as printed text, without a tolerance, so every printed digit
        // must survive the drawing. The arcs count shows that curves came back as arcs and not as
        // chords.
        for (const char *key : {"A", "ys", "zs", "Iy", "Iz", "Iyz", "perimeter", "W_pl_y", "W_pl_z",
                                "rings", "holes", "arcs"})
            EXPECT_EQ(csvValue(read.out, key), csvValue(written.out, key)) << shape << ' ' << key;
    }
}

TEST_F(ShapeRun, PictureShowsTheSection)
{
    const std::string picture = path("ipe.svg");
    const Outcome r = run({"--shape", kIpe300, "--mesh", "off", "--svg", picture});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream file(picture);
    // The parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("class=\"section\""), std::string::npos);
    // The picture in place of the report.
    EXPECT_EQ(run({"--shape", kIpe300, "--mesh", "off", "--svg", "-"}).out, svg);
}

TEST_F(ShapeRun, ShapeHelpListsTheKinds)
{
    const Outcome r = run({"--shape-help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, shapeHelpText());
    // --help describes every form with its keys as well.
    const std::string help = run({"--help"}).out;
    EXPECT_NE(help.find("--shape KIND:KEY=VALUE,..."), std::string::npos);
    // Goes through the program's own list of forms, so a form added there without a line in --help
    // fails here.
    for (const ShapeForm &form : shapeForms()) {
        std::string keys;
        // The first key follows a colon and later ones a comma, which gives "kreis:d" or
        // "rohr:d,t". The blank searched for after the keys makes sure that the list ends there.
        for (const std::string_view key : form.keys)
            keys += (keys.empty() ? ':' : ',') + std::string(key);
        EXPECT_NE(help.find("        " + std::string(form.kind) + keys + ' '), std::string::npos)
            << form.kind << keys;
    }
}

struct Refusal {
    std::vector<std::string> arguments;
    // 2 for a shape or command line that cannot be taken, 1 for the row whose --layer does not
    // suit a shape.
    int status;
    std::string message; // the whole of standard error
};

void PrintTo(const Refusal &row, std::ostream *out)
{
    for (const std::string &argument : row.arguments)
        *out << argument << ' ';
}

class RefusedCommandLine : public testing::TestWithParam<Refusal>
{
};

// Standard output must stay empty, so that a caller who redirects it gets no partial report.
TEST_P(RefusedCommandLine, WritesNothingButTheMessage)
{
    const Outcome r = run(GetParam().arguments);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().message);
}

// A std::string, so that the table's literals can be joined to it with +.
const std::string kTryShapeHelp = "\nTry 'n-eck-werte --shape-help'.\n";

// Faults in the shape's text or dimensions point to --shape-help, faults in the use of options to
// --help. Limits are strict: tf = 150 is refused at h / 2 = 150, and r = 80 exceeds (150 - 7.1) /
// 2 = 71.45.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLine,
    testing::Values(
        Refusal{{"--shape", "i:h=300,b=150,tw=7.1,tf=150,r=15"},
                2,
                "n-eck-werte: --shape i: tf = 150 must be less than h / 2 = 150" + kTryShapeHelp},
        Refusal{{"--shape", "i:h=300,b=150,tw=7.1,tf=10.7,r=80"},
                2,
                "n-eck-werte: --shape i: r = 80 is too large to fit: it must be less than "
                "(b - tw) / 2 = 71.45" +
                    kTryShapeHelp},
        Refusal{{"--shape", "rohr:d=100,t=0"},
                2,
                "n-eck-werte: --shape rohr: t = 0 must be above 0" + kTryShapeHelp},
        Refusal{{"--shape", "i:h=300,b=150,tw=7.1,r=15"},
                2,
                "n-eck-werte: shape 'i' needs the key 'tf' (its keys are h, b, tw, tf, r)" +
                    kTryShapeHelp},
        Refusal{{"--shape", "kreis:d=5,d=6"},
                2,
                "n-eck-werte: key 'd' of shape 'kreis' is given twice" + kTryShapeHelp},
        Refusal{{"--shape", "hut:h=1"},
                2,
                "n-eck-werte: 'hut' is no shape; --shape-help lists them" + kTryShapeHelp},
        Refusal{{"--shape"},
                2,
                "n-eck-werte: option '--shape' needs a value\nTry 'n-eck-werte --help'.\n"},
        Refusal{{"--shape", "kreis:d=5", "profil.txt"},
                2,
                "n-eck-werte: --shape takes the place of the input file 'profil.txt'\nTry "
                "'n-eck-werte --help'.\n"},
        // As for corner text.
        Refusal{{"--shape", "kreis:d=5", "--layer", "A"},
                1,
                "n-eck-werte: --shape kreis: option '--layer' applies to DXF drawings only\n"}));

} // namespace
