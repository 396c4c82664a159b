// SPDX-License-Identifier: GPL-3.0-or-later

// n-eck-werte --forces, --at and --stress-svg from the command line to the report and the
// pictures.

#include "werte/werte_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The two streams are kept apart so that a test can ask for an empty report and a reason on the
// error stream in the same run.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Calls runWerte in this process, with string streams in place of the console. The input stands
// for standard input, which is why the messages expected below begin with "<stdin>". The arguments
// start with the first option, with no program name before them.
Outcome run(const std::vector<std::string> &arguments, const std::string &input,
            char separator = '.')
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runWerte(arguments, in, out, err, separator);
    return {status, out.str(), err.str()};
}

// The rows of a csv report.
std::map<std::string, std::string> csvRows(const std::string &report)
{
    std::map<std::string, std::string> rows;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first comma splits a row, so further commas stay in the value. A line without a
        // comma becomes both key and value, since npos + 1 wraps round to 0.
        const std::size_t comma = line.find(',');
        rows[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return rows;
}

std::string contents(const fs::path &path)
{
    // Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the first element of an SVG with the class given.
std::string textOfClass(const std::string &svg, const std::string &name)
{
    // The closing quote is part of the search, so "bar-low" does not match a longer class name
    // that begins with it.
    const std::size_t at = svg.find("class=\"" + name + "\"");
    if (at == std::string::npos)
        return "";
    // The text runs from the end of the opening tag to the next '<', and XML escapes in it are not
    // decoded.
    const std::size_t begin = svg.find('>', at) + 1;
    return svg.substr(begin, svg.find('<', begin) - begin);
}

// The rectangle 4 wide and 6 high of the σx tests: N = 48, My = 144, Mz = 64 give 12 at the
// top left corner (4) and −8 at the bottom right one (2).
const std::string rectangle = "0 0\n4 0\n4 6\n0 6\n";

TEST(StressReport, CsvHasTheExtremesAndThePoints)
{
    const Outcome o = run(
        {"--format", "csv", "--forces", "N=48,My=144,Mz=64,Vz=12", "--at", "2,3", "--at", "4,6"},
        rectangle);
    ASSERT_EQ(o.status, 0) << o.err;
    // Not const, because operator[] inserts. A key missing from the report reads as "", which
    // fails the comparison with a number's text.
    auto rows = csvRows(o.out);
    EXPECT_EQ(rows["force_N"], "48");
    EXPECT_EQ(rows["force_Vz"], "12");
    EXPECT_EQ(rows["force_Mx"], "0");
    // A = 24, Iy = 72 and Iz = 32, so σx = 2 + 2 (z − 3) − 2 (y − 2). At (0, 6) that is 2 + 6 + 4
    // = 12, at (4, 0) it is 2 − 6 − 4 = −8.
    EXPECT_EQ(rows["sigma_max"], "12");
    EXPECT_EQ(rows["sigma_max_corner"], "4");
    EXPECT_EQ(rows["sigma_max_y"], "0");
    EXPECT_EQ(rows["sigma_max_z"], "6");
    EXPECT_EQ(rows["sigma_min"], "-8");
    EXPECT_EQ(rows["sigma_min_corner"], "2");
    EXPECT_EQ(rows["sigma_centroid"], "2");
    EXPECT_EQ(rows["point_1_sigma"], "2");
    EXPECT_EQ(rows["point_2_sigma"], "4"); // 2 + 6 − 4 at the top right
    // τ from Vz is the parabola, 1.5 Vz / A = 0.75 at the middle, 0 at the top.
    EXPECT_NEAR(std::stod(rows["point_1_tau_z"]), 0.75, 0.75 * std::stod(rows["tau_error"]));
    EXPECT_NEAR(std::stod(rows["tau_max"]), 0.75, 0.75 * std::stod(rows["tau_error"]));
    // The exact value here is 0, so a relative tolerance would allow nothing; the error is scaled
    // by the peak of 0.75 instead.
    EXPECT_LT(std::fabs(std::stod(rows["point_2_tau"])), 0.75 * std::stod(rows["tau_error"]));
    EXPECT_FALSE(rows.contains("point_3_sigma"));
}

TEST(StressReport, JsonHoldsThemInAnObjectOfTheirOwn)
{
    const Outcome o = run({"--format=json", "--forces", "N=48", "--at", "1,1"}, rectangle);
    ASSERT_EQ(o.status, 0) << o.err;
    // The leading comma shows that the object follows other members. Its position is where the
    // later searches start, so that a match earlier in the report cannot satisfy them.
    const std::size_t stresses = o.out.find(",\n  \"stresses\": {\n    \"force_N\": 48,");
    ASSERT_NE(stresses, std::string::npos) << o.out;
    // N alone gives 48 / 24 = 2 everywhere. All four corners tie, and the first is the one named.
    EXPECT_NE(o.out.find("\"sigma_min\": 2,\n    \"sigma_min_corner\": 1,", stresses),
              std::string::npos);
    EXPECT_NE(o.out.find("\"points\": [\n      {\"y\": 1, \"z\": 1, \"sigma\": 2, ", stresses),
              std::string::npos);
    EXPECT_TRUE(o.out.ends_with("}\n    ]\n  }\n}\n")) << o.out;
}

TEST(StressReport, TextUsesTheDecimalSeparator)
{
    // The separator changes the output only: the arguments keep the decimal point, as their comma
    // already parts the forces and the coordinates.
    const Outcome o = run({"--forces", "N=36,My=-1.5", "--at", "0,0.5"}, rectangle, ',');
    ASSERT_EQ(o.status, 0) << o.err;
    // σx = 36 / 24 − 1.5 (z − 3) / 72.
    EXPECT_NE(o.out.find("\u03c3x,S   =  1,5                   normal stress at the centroid\n"),
              std::string::npos)
        << o.out;
    // At z = 0.5 the bending part is −1.5 · (−2.5) / 72 = 0.0520833…, added to 1.5. A semicolon
    // parts the coordinates, since the comma is now the decimal sign.
    EXPECT_NE(o.out.find("at point 1 (0; 0,5):\n\u03c3x     = 1,5520833333333333\n"),
              std::string::npos)
        << o.out;
}

struct Refused {
    const char *name;
    std::vector<std::string> arguments;
    std::string message;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its name instead of
// its raw bytes.
std::ostream &operator<<(std::ostream &out, const Refused &row)
{
    return out << row.name;
}

class StressErrors : public testing::TestWithParam<Refused>
{
};

// The section is read, but the stresses cannot be given: nothing is written but the error.
TEST_P(StressErrors, WriteNothingButTheReason)
{
    // A square of side 4 with a square hole from 1 to 3. The point (0.5, 0.5) lies in the material
    // and (2, 2) in the hole, so the first row also shows that one good point does not let a
    // partial report out.
    const Outcome o = run(GetParam().arguments, "0 0\n4 0\n4 4\n0 4\n\n1 1\n1 3\n3 3\n3 1\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "n-eck-werte: " + GetParam().message + "\n");
}

// The picture row loads the section with N alone, so that the refusal of shear forces without a
// mesh cannot be the message it gets.
INSTANTIATE_TEST_SUITE_P(
    Table, StressErrors,
    testing::Values(
        Refused{"point_in_the_hole",
                {"--forces", "N=1", "--at", "0.5,0.5", "--at", "2,2"},
                "<stdin>: the point (2, 2) lies outside the section"},
        Refused{"point_outside_without_a_mesh",
                {"--mesh=off", "--forces", "N=1", "--at", "-1,2"},
                "<stdin>: the point (-1, 2) lies outside the section"},
        Refused{"shear_without_a_mesh",
                {"--mesh", "off", "--forces", "Vz=1"},
                "<stdin>: the shear stresses of Vy, Vz and Mx need the finite elements; leave "
                "out --mesh off"},
        Refused{"picture_without_a_mesh",
                {"--mesh", "off", "--forces", "N=1", "--stress-svg", "sigma", "never.svg"},
                "<stdin>: the stress pictures need the finite elements' mesh; leave out "
                "--mesh off"}),
    [](const auto &info) { return std::string(info.param.name); });

// Without a mesh σx and the points still come from the exact values.
TEST(StressReport, NormalStressNeedsNoMesh)
{
    const Outcome o =
        run({"--mesh=off", "--format", "csv", "--forces", "My=144", "--at", "4,6"}, rectangle);
    ASSERT_EQ(o.status, 0) << o.err;
    auto rows = csvRows(o.out);
    // σx = 144 (z − 3) / 72 is 6 at the top edge. With no shear, σv is |σx|, so its maximum is 6
    // as well.
    EXPECT_EQ(rows["point_1_sigma"], "6");
    EXPECT_EQ(rows["mises_max"], "6");
    EXPECT_EQ(rows["tau_max"], "0");
}

class StressPictures : public testing::Test
{
protected:
    void SetUp() override
    {
        directory = fs::temp_directory_path() / "stress_run_test_pictures";
        // Clears what an interrupted run may have left, since the tests below count the files in
        // the folder.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    fs::path directory;
};

// A box with a hole under every force: three pictures whose colour bars end at the extremes
// the report gives, each small.
TEST_F(StressPictures, ShowTheReportedExtremes)
{
    // The hole is wound clockwise, against the outline. For "all", the kind goes into the file
    // name before its extension: box.svg becomes box-sigma.svg and so on.
    const std::string box = "0 0\n30 0\n30 20\n0 20\n\n5 5\n5 15\n22 15\n22 5\n";
    const Outcome o = run({"--format", "csv", "--forces", "N=10,Vy=3,Vz=-4,Mx=50,My=70,Mz=-20",
                           "--stress-svg", "all", (directory / "box.svg").string()},
                          box);
    ASSERT_EQ(o.status, 0) << o.err;
    auto rows = csvRows(o.out);
    const struct {
        const char *file, *low, *high;
    } pictures[] = {{"box-sigma.svg", "sigma_min", "sigma_max"},
                    {"box-tau.svg", nullptr, "tau_max"},
                    {"box-mises.svg", nullptr, "mises_max"}};
    for (const auto &p : pictures) {
        const fs::path path = directory / p.file;
        ASSERT_TRUE(fs::exists(path)) << p.file;
        EXPECT_LT(fs::file_size(path), 300'000u) << p.file;
        const std::string svg = contents(path);
        // Compared as text, not as numbers, so report and picture must write the same digits.
        EXPECT_EQ(textOfClass(svg, "bar-high"), rows[p.high]) << p.file;
        if (p.low) {
            EXPECT_EQ(textOfClass(svg, "bar-low"), rows[p.low]) << p.file;
        }
    }
    EXPECT_NE(contents(directory / "box-sigma.svg").find("class=\"line\""), std::string::npos);
    EXPECT_NE(contents(directory / "box-tau.svg").find("class=\"arrow\""), std::string::npos);
}

TEST_F(StressPictures, OneKindGoesIntoTheFileNamed)
{
    // The name has no extension, to show that a single kind is written to exactly the path given.
    const fs::path path = directory / "tau";
    const Outcome o = run({"--forces", "Mx=1", "--stress-svg", "tau", path.string()}, rectangle);
    ASSERT_EQ(o.status, 0) << o.err;
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(contents(path).rfind("<?xml", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(StressPictures, AnErrorWritesNone)
{
    // The point (9, 9) lies outside the 4 x 6 rectangle, while the pictures alone could be drawn.
    // The folder stays empty only if the points are checked before the first picture is written.
    const Outcome o = run(
        {"--forces", "N=1", "--at", "9,9", "--stress-svg", "all", (directory / "box.svg").string()},
        rectangle);
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(fs::is_empty(directory));
}

} // namespace
