// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include "werte/options.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;

// Runs the whole program in memory: arguments, input text and decimal separator go to runWerte,
// and the exit status and both output streams come back for comparison. Status 0 stands for a
// result, possibly with notes on standard error, 1 for input, files or streams that fail, and 2
// for a wrong command line. Tests that need real files use a fixture with its own directory, and
// two stream buffers imitate failing devices. Many expectations compare complete messages, so a
// change of wording in the program has to be followed here.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The streams are local to the call, so nothing carries over from one run to the next and two
// outcomes can be compared directly.
Outcome run(const std::vector<std::string> &arguments, const std::string &input = "",
            char separator = '.')
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runWerte(arguments, in, out, err, separator);
    return {status, out.str(), err.str()};
}

// A directory of its own for each test, removed afterwards.
class WithFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        directory = fs::temp_directory_path() /
                    (std::string("werte_run_test_") + info->test_suite_name() + "_" + info->name());
        // A run that was aborted before TearDown may have left files behind; remove_all does not
        // mind if there are none. Suite and test name in the path keep tests apart that run at the
        // same time.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string write(const std::string &name, const std::string &text) const
    {
        const fs::path path = directory / name;
        // Binary mode keeps the line ends as given, and the temporary stream closes the file at
        // the end of this statement, so it is complete before the program reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    fs::path directory;
};

// Side 4, hence the area of 16 that the csv report is searched for below.
const std::string kSquare = "0 0\n4 0\n4 4\n0 4\n";

struct Failure {
    const char *name;
    std::string input;
    std::string message; // the whole of standard error
};

class FailingInput : public testing::TestWithParam<Failure>
{
};

// The message must be the same in all three formats, and standard output must stay empty, so the
// program may not start a report before the input has passed its checks.
TEST_P(FailingInput, ExitsWithOneAndWritesNoResult)
{
    for (const char *format : {"text", "csv", "json"}) {
        const Outcome r = run({"--format", format, "--check"}, GetParam().input);
        EXPECT_EQ(r.status, 1) << format;
        EXPECT_EQ(r.out, "") << format;
        EXPECT_EQ(r.err, GetParam().message) << format;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryReason, FailingInput,
    testing::Values(
        Failure{"not_a_number", "0 0\n1 x\n", "n-eck-werte: <stdin>:2:3: 'x' is not a number\n"},
        Failure{"out_of_range", "0 0\n1e999 0\n",
                "n-eck-werte: <stdin>:2:1: '1e999' is out of range\n"},
        Failure{"number_missing", "0;0\n1;;0\n", "n-eck-werte: <stdin>:2:3: a number is missing\n"},
        Failure{"one_number", "0 0\n\n7\n",
                "n-eck-werte: <stdin>:3: only one number; a corner needs y and z\n"},
        Failure{"three_numbers", "0 0 0\n",
                "n-eck-werte: <stdin>:1:5: '0' is one number too many; a corner has only y and "
                "z\n"},
        Failure{"nothing", "# empty\n",
                "n-eck-werte: <stdin>: no corners; a section needs at "
                "least 3\n"},
        Failure{"two_corners", "0 0\n1 1\n",
                "n-eck-werte: <stdin>: only 2 corners; a section needs at least 3\n"},
        Failure{"repeated_corner", "0 0\n4 0\n# again\n4 0\n0 4\n",
                "n-eck-werte: <stdin>:4: corner 3 is the same point as corner 2 (line 2)\n"},
        Failure{"zero_area", "0 0\n1 1\n2 2\n",
                "n-eck-werte: <stdin>: the area is zero: all 3 corners lie on one line\n"},
        Failure{"crossing", "0 0\n2 2\n2 0\n0 2\n",
                "n-eck-werte: <stdin>: the outline crosses itself: the edge from corner 1 (line "
                "1) to corner 2 (line 2) and the edge from corner 3 (line 3) to corner 4 (line 4) "
                "meet at (1, 1)\n"},
        // Fourth powers of 1e100 are beyond the double range, those of 1e-100 below it.
        Failure{"too_large", "0 0\n1e100 0\n0 1e100\n",
                "n-eck-werte: <stdin>: the section's values lie beyond the range of a double\n"},
        Failure{"too_small", "0 0\n1e-170 0\n0 1e-170\n",
                "n-eck-werte: <stdin>: the section's values lie beyond the range of a double\n"}),
    [](const testing::TestParamInfo<Failure> &info) { return info.param.name; });

TEST_F(WithFiles, MessagesNameTheFile)
{
    const std::string path = write("l.txt", "0 0\n1 x\n");
    const Outcome r = run({path});
    EXPECT_EQ(r.status, 1);
    // The path as given takes the place of <stdin>; the position after it is counted the same way.
    EXPECT_EQ(r.err, "n-eck-werte: " + path + ":2:3: 'x' is not a number\n");
}

TEST_F(WithFiles, MissingFile)
{
    const std::string path = (directory / "missing.txt").string();
    const Outcome r = run({path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The reason at the end is the system's own text for the error, here the English wording on
    // Linux.
    EXPECT_EQ(r.err, "n-eck-werte: cannot open '" + path + "': No such file or directory\n");
}

TEST_F(WithFiles, DirectoryIsNoFile)
{
    // Linux lets a directory be opened for reading and fails only at the first read, hence "cannot
    // read" and not "cannot open".
    const Outcome r = run({directory.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "n-eck-werte: cannot read '" + directory.string() + "': Is a directory\n");
}

TEST_F(WithFiles, ReadsTheFileRatherThanStandardInput)
{
    // "garbage" would be refused as a number if standard input were read, so status 0 shows that
    // the file was used. The run below names standard input with "-".
    const Outcome fromFile = run({write("square.txt", kSquare), "--format", "csv"}, "garbage");
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    // The line break in front ties the match to the start of a row, so a longer key that ends in A
    // does not count.
    EXPECT_NE(fromFile.out.find("\nA,16\n"), std::string::npos);
    const Outcome fromInput = run({"-", "--format", "csv"}, kSquare);
    EXPECT_EQ(fromInput.out, fromFile.out);
}

TEST_F(WithFiles, WritesThePictureWithTheReport)
{
    const std::string svg = (directory / "square.svg").string();
    const Outcome r = run({"--svg", svg}, kSquare);
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream picture(svg);
    std::stringstream text;
    text << picture.rdbuf();
    EXPECT_NE(text.str().find("<polygon class=\"section\""), std::string::npos);
    // With a file name for the picture the report still goes to standard output; only "-" replaces
    // it.
    EXPECT_NE(r.out.find("A "), std::string::npos);
}

TEST_F(WithFiles, WritesNoPictureForAnError)
{
    const fs::path svg = directory / "bow_tie.svg";
    // The outline crosses itself at (1, 1). The section has to be checked before the picture is
    // opened, or an empty file would be left behind.
    const Outcome r = run({"--svg", svg.string()}, "0 0\n2 2\n2 0\n0 2\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(svg));
}

TEST_F(WithFiles, PictureThatCannotBeWrittenIsAnError)
{
    // The parent directories do not exist and the program is not to create them, so opening the
    // file fails.
    const std::string svg = (directory / "no" / "such" / "dir.svg").string();
    const Outcome r = run({"--svg", svg}, kSquare);
    EXPECT_EQ(r.status, 1);
    // The picture is written before the report goes out, so its failure leaves no report that
    // looks like a success.
    EXPECT_EQ(r.out, "");
    // rfind with position 0 tests for a prefix; the system's reason after it is left open.
    EXPECT_EQ(r.err.rfind("n-eck-werte: cannot write '" + svg + "': ", 0), 0u) << r.err;
}

// The picture and the drawing are written all or none: a drawing that cannot be written
// leaves no picture, and a picture there before stays as it was.
TEST_F(WithFiles, FailedDrawingLeavesNoPicture)
{
    const std::string svg = (directory / "square.svg").string();
    const std::string dxf = (directory / "missing" / "square.dxf").string();
    const std::string failure =
        "n-eck-werte: cannot write '" + dxf + "': " + std::strerror(ENOENT) + '\n';

    Outcome r = run({"--svg", svg, "--dxf", dxf}, kSquare);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, failure);
    EXPECT_FALSE(fs::exists(svg));

    write("square.svg", "as before");
    r = run({"--svg", svg, "--dxf", dxf}, kSquare);
    EXPECT_EQ(r.err, failure);
    std::ifstream kept(svg);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "as before");
    // Nothing else is left in the folder, no temporary file either.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(WithFiles, OutputsTakeTheUsersPermissionsAndKeepLinks)
{
    const fs::path target = directory / "target.svg";
    write("target.svg", "old");
    fs::create_symlink(target, directory / "link.svg");
    const std::string dxf = (directory / "square.dxf").string();
    const mode_t mask = ::umask(027);
    const Outcome r = run({"--svg", (directory / "link.svg").string(), "--dxf", dxf}, kSquare);
    ::umask(mask);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(directory / "link.svg"));
    std::ifstream picture(target);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(picture), {}).find("<svg "),
              std::string::npos);
    EXPECT_EQ(fs::status(dxf).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 3);
}

TEST(WerteRun, ClosingCornerIsDroppedWithANote)
{
    const Outcome closed = run({"--format", "json"}, kSquare + "0 0\n");
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.err,
              "n-eck-werte: <stdin>:5: note: the last corner repeats the first and is left out\n");
    const Outcome open = run({"--format", "json"}, kSquare);
    EXPECT_EQ(open.err, "");
    // The note goes to standard error alone, and the dropped corner leaves no trace in the result,
    // not even in the number of corners.
    EXPECT_EQ(closed.out, open.out);
}

TEST(WerteRun, TextReportUsesTheSeparatorGiven)
{
    // The input has decimal commas too: 0.5 by 0.25 gives the area 0.125, which a double holds
    // exactly.
    const Outcome r = run({}, "0 0\n0,5 0\n0,5 0,25\n0 0,25\n", ',');
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("4 corners, counter-clockwise\n", 0), 0u);
    EXPECT_NE(r.out.find(" 0,125 "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("0.125"), std::string::npos) << r.out;
    // csv is meant for other programs and keeps the point even when the separator is a comma.
    const Outcome csv = run({"--format", "csv"}, "0 0\n0,5 0\n0,5 0,25\n0 0,25\n", ',');
    EXPECT_NE(csv.out.find("\nA,0.125\n"), std::string::npos) << csv.out;
}

TEST(WerteRun, BothDirectionsGiveOneReportButTheirName)
{
    const Outcome forward = run({"--format", "csv"}, "0 0\n3 0\n3 1\n1 1\n1 4\n0 4\n");
    // The same corners from last to first, so the starting corner changes along with the
    // direction.
    const Outcome backward = run({"--format", "csv"}, "0 4\n1 4\n1 1\n3 1\n3 0\n0 0\n");
    EXPECT_NE(forward.out.find("orientation,counter-clockwise\n"), std::string::npos);
    EXPECT_NE(backward.out.find("orientation,clockwise\n"), std::string::npos);
    // Cuts from the key up to the line break, which stays in both texts. The positions are found
    // before erase changes the string.
    auto withoutOrientation = [](std::string text) {
        return text.erase(text.find("orientation,"),
                          text.find('\n', text.find("orientation,")) - text.find("orientation,"));
    };
    // Texts are compared, not numbers, so even the last digit must not depend on the order of the
    // corners. The csv report has the torsion values by default, which puts the mesh under the
    // same rule.
    EXPECT_EQ(withoutOrientation(forward.out), withoutOrientation(backward.out));
}

// The whole run with the finite elements: a 2 x 1 rectangle at a given mesh size, against
// Saint-Venant's series (β = 0.2287 for the aspect 2) and the 5/6 of its shear areas.
TEST(WerteRun, ReportsTorsionByFiniteElements)
{
    // The corner nearest the origin is (1, 1), so the centre lies at (2, 1.5) and a shear centre
    // wrongly left at zero would show.
    const std::string rectangle = "1 1\n3 1\n3 2\n1 2\n";
    const Outcome r = run({"--format", "json", "--mesh", "0.1"}, rectangle);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto value = [&r](const std::string &key) {
        const auto at = r.out.find("\"" + key + "\": ");
        // The 4 stands for the two quotes, the colon and the space around the key; stod then stops
        // at the first character after the number.
        EXPECT_NE(at, std::string::npos) << key;
        return std::stod(r.out.substr(at + key.size() + 4));
    };
    // β b h³ with b = 2 and h = 1 is 0.2287 * 2 = 0.4574, given here with more digits.
    EXPECT_NEAR(value("I_T"), 0.4573613, 1e-4 * 0.4573613);
    EXPECT_NEAR(value("y_M"), 2, 1e-6);
    EXPECT_NEAR(value("z_M"), 1.5, 1e-6);
    EXPECT_NEAR(value("A_s_y"), 5.0 / 3, 1e-3);
    EXPECT_NEAR(value("A_s_z"), 5.0 / 3, 1e-3);
    // The bound b³h³ / 144 for a solid rectangle, with 2³ * 1³ = 8.
    EXPECT_LT(value("I_w"), 8.0 / 144);
    EXPECT_GT(value("mesh_elements"), 100);
    // Equality is exact because a size given by the user is reported as it is, not as the mesh
    // turned out.
    EXPECT_EQ(value("mesh_size"), 0.1);
    EXPECT_LT(value("I_T_error"), 1e-3);

    const Outcome off = run({"--format", "json", "--mesh", "off"}, rectangle);
    EXPECT_EQ(off.status, 0);
    EXPECT_EQ(off.out.find("I_T"), std::string::npos) << off.out;
}

// The shear areas by the default mesh, each under its own key. Where the section is not
// symmetric about its diagonal the two differ, so a row that swapped them fails. References:
// the strip's is 5/6 of its area (ν = 0); those of the I-section (200 high, flanges 100 x 10,
// web 6) and the T-section (100 high, flange 100 x 10, web 6) were computed with the same
// program on meshes three halvings finer than the default (737,195 and 367,782 elements, an
// estimated error of 3e-8 and 4e-8), to the digits given.
TEST(WerteRun, ShearAreasOfEachDirection)
{
    const struct {
        const char *name;
        const char *corners;
        double A_s_y, A_s_z;
    } cases[] = {
        {"strip 1000 x 1", "0 0\n1000 0\n1000 1\n0 1\n", 2500.0 / 3, 2500.0 / 3},
        {"I-section",
         "-50 -100\n50 -100\n50 -90\n3 -90\n3 90\n50 90\n50 100\n-50 100\n-50 90\n-3 90\n"
         "-3 -90\n-50 -90\n",
         1690.91487, 1122.60249},
        {"T-section", "-3 0\n3 0\n3 90\n50 90\n50 100\n-50 100\n-50 90\n-3 90\n", 845.457437,
         482.846534},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run({"--format", "csv"}, c.corners);
        ASSERT_EQ(r.status, 0) << r.err;
        auto value = [&r](const std::string &key) {
            const auto at = r.out.find("\n" + key + ",");
            EXPECT_NE(at, std::string::npos) << key;
            return std::stod(r.out.substr(at + key.size() + 2));
        };
        EXPECT_NEAR(value("A_s_y"), c.A_s_y, 1e-4 * c.A_s_y);
        EXPECT_NEAR(value("A_s_z"), c.A_s_z, 1e-4 * c.A_s_z);
        EXPECT_LT(value("A_s_y_error"), 1e-4);
        EXPECT_LT(value("A_s_z_error"), 1e-4);
    }
}

// A drawing's circle of radius r about (y, 0), as a DXF CIRCLE.
std::string circleDrawing(const std::string &y, const std::string &r)
{
    return "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n" + y + "\n20\n0\n40\n" + r +
           "\n0\nENDSEC\n0\nEOF\n";
}

// Arcs are meshed as chords, within the arc tolerance of them. I_T of a circle is its polar
// moment Iy + Iz (no warping), so I_T / (Iy + Iz) - 1 is the whole error of the finite
// elements and the chords: the reported error bounds it (within a factor of 2), and is not 0
// as it would be for the chords alone. The chords are taken from the middle of the section,
// so a small circle far from the origin, whose corners a double holds to 1.5e-8 only, gives
// the same ratio as the unit circle.
TEST(WerteRun, CirclesAsChordsKeepTheirDigitsAndTheirError)
{
    auto ratio = [](const std::string &y, const std::string &r, double *error) {
        const Outcome o = run({"--format", "csv"}, circleDrawing(y, r));
        EXPECT_EQ(o.status, 0) << o.err;
        auto value = [&o](const std::string &key) {
            const auto at = o.out.find("\n" + key + ",");
            EXPECT_NE(at, std::string::npos) << key;
            return at == std::string::npos ? std::nan("")
                                           : std::stod(o.out.substr(at + key.size() + 2));
        };
        *error = value("I_T_error");
        return value("I_T") / (value("Iy") + value("Iz"));
    };
    double unitError = 0;
    const double unit = ratio("0", "1", &unitError);
    EXPECT_GT(unitError, 1e-6);
    EXPECT_LE(std::fabs(unit - 1), 2 * unitError) << unit;
    for (const char *r : {"1e-6", "1e-7", "1e-8"}) {
        SCOPED_TRACE(r);
        double error = 0;
        const double far = ratio("1e8", r, &error);
        EXPECT_NEAR(far, unit, 1e-7);
        EXPECT_LE(std::fabs(far - 1), 2 * error) << far;
    }
}

// A plainly thin-walled section gets the classical values too. An open one Σ b t³ / 3, each wall's
// b the mean of its faces: the channel's web 102 and 100 long, its flanges 50.5 and 49.5, all 1
// thick, give (102 + 100 + 2 · 50.5 + 2 · 49.5) / 6 = 67. A strip too thin for the finite
// elements gets it instead of them, with a note that says why; a square gets none.
TEST(WerteRun, ThinWalledValuesBesideOrInsteadOfTheFiniteElements)
{
    const Outcome channel = run({"--format", "csv"}, "-0.5 -51\n50 -51\n50 -50\n0.5 -50\n0.5 50\n"
                                                     "50 50\n50 51\n-0.5 51\n");
    ASSERT_EQ(channel.status, 0) << channel.err;
    EXPECT_NE(channel.out.find("\nI_T,"), std::string::npos);
    const auto at = channel.out.find("\nI_T_thin_walled,");
    ASSERT_NE(at, std::string::npos) << channel.out;
    EXPECT_NEAR(std::stod(channel.out.substr(at + 17)), 67, 1e-9);

    const Outcome strip = run({"--format", "csv"}, "0 0\n1 0\n1 1e-6\n0 1e-6\n");
    ASSERT_EQ(strip.status, 0) << strip.err;
    EXPECT_EQ(strip.out.find("\nI_T,"), std::string::npos);
    EXPECT_NE(strip.out.find("\nI_T_thin_walled,3.33333333333333"), std::string::npos) << strip.out;
    EXPECT_EQ(strip.err, "n-eck-werte: note: no torsion values: a wall 1e-06 thick in a section 1 "
                         "across would need about 6.42e+07 elements for the wanted accuracy, more "
                         "than 1000000; --mesh SIZE computes the values on a coarser mesh; the "
                         "thin-walled values stand instead\n");

    const Outcome square = run({"--format", "csv"}, "0 0\n1 0\n1 1\n0 1\n");
    EXPECT_EQ(square.out.find("thin_walled"), std::string::npos);

    // A square tube 100 wide, walls 2 thick, a single cell: Bredt's 4 Am² / ∮ ds / t with Am
    // the mean of 100² and 96² = 9608 and ∮ ds / t = (400 + 384) / (2 · 2) = 196, whichever
    // ring comes first; two strips side by side are no cell and get none.
    for (const char *tube : {"0 0\n100 0\n100 100\n0 100\n\n2 2\n98 2\n98 98\n2 98\n",
                             "2 2\n98 2\n98 98\n2 98\n\n0 0\n100 0\n100 100\n0 100\n"}) {
        const Outcome cell = run({"--format", "csv"}, tube);
        const auto bredt = cell.out.find("\nI_T_thin_walled,");
        ASSERT_NE(bredt, std::string::npos) << cell.out;
        EXPECT_NEAR(std::stod(cell.out.substr(bredt + 17)), 4 * 9608.0 * 9608 / 196, 1e-6);
    }
    const Outcome strips =
        run({"--format", "csv"}, "0 0\n100 0\n100 2\n0 2\n\n0 10\n100 10\n100 12\n0 12\n");
    EXPECT_EQ(strips.out.find("thin_walled"), std::string::npos);
}

// Too many corners for the automatic mesh: the other values, and a note why these are not.
TEST(WerteRun, LeavesTorsionOutForManyCornersWithANote)
{
    std::string wavy;
    // One corner more than the limit of 20000. Neighbours on the unit circle lie about 0.0003
    // apart, far more than the six decimals of to_string round away, so no two corners coincide.
    for (int k = 0; k < 20001; ++k) {
        const double t = 2 * 3.14159265358979323846 * k / 20001;
        wavy += std::to_string(std::cos(t)) + ' ' + std::to_string(std::sin(t)) + '\n';
    }
    const Outcome r = run({"--format", "csv"}, wavy);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "n-eck-werte: note: no torsion values for more than 20000 corners; "
                     "--mesh SIZE computes them\n");
    EXPECT_NE(r.out.find("\nA,"), std::string::npos);
    EXPECT_EQ(r.out.find("I_T"), std::string::npos);
}

struct Usage {
    const char *name;
    std::vector<std::string> arguments;
    std::string message;
};

class WrongCommandLine : public testing::TestWithParam<Usage>
{
};

TEST_P(WrongCommandLine, ExitsWithTwo)
{
    // The input is a valid section, so status 2 can only come from the arguments.
    const Outcome r = run(GetParam().arguments, kSquare);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "n-eck-werte: " + GetParam().message + "\nTry 'n-eck-werte --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrongCommandLine,
    testing::Values(Usage{"unknown_option", {"--verbose"}, "unknown option '--verbose'"},
                    Usage{"unknown_format",
                          {"--format", "xml"},
                          "'xml' is not a format; use text, csv or json"}),
    [](const testing::TestParamInfo<Usage> &info) { return info.param.name; });

// An output that fails as a full disk does, and an input that fails as a broken one.
class FullDisk : public std::streambuf
{
protected:
    // The buffer has no room of its own, so the first character written ends up here. The
    // end-of-file value makes the stream set its bad bit, and errno supplies the reason in the
    // message.
    int_type overflow(int_type) override
    {
        errno = ENOSPC;
        return traits_type::eof();
    }
};

class BrokenDisk : public std::streambuf
{
protected:
    int_type underflow() override
    {
        errno = EIO;
        // Returning end of file would look like an input that simply ends. The stream's read
        // functions catch the exception and set the bad bit, which tells a broken read from a
        // short one.
        throw std::ios_base::failure("read");
    }
};

TEST(WerteRun, FailedWriteIsAnError)
{
    // The report in two formats, the help and the version all have to notice that their output was
    // lost.
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{}, {"--format", "json"}, {"--help"}, {"--version"}}) {
        // A stream that has failed stays failed, so every round gets new ones. The buffer comes
        // before the stream that points to it and so outlives it.
        FullDisk full;
        std::ostream out(&full);
        std::istringstream in(kSquare);
        std::ostringstream err;
        EXPECT_EQ(runWerte(arguments, in, out, err, '.'), 1);
        EXPECT_EQ(err.str(), "n-eck-werte: write error: No space left on device\n");
    }
}

TEST(WerteRun, FailedReadIsAReadError)
{
    BrokenDisk broken;
    std::istream in(&broken);
    std::ostringstream out;
    std::ostringstream err;
    // Without a check for the bad bit this would end as an input with no corners, which has status
    // 1 as well; the message tells the two apart.
    EXPECT_EQ(runWerte({}, in, out, err, '.'), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "n-eck-werte: read error on standard input: Input/output error\n");
}

TEST_F(WithFiles, PictureToStandardOutputTakesThePlaceOfTheReport)
{
    const fs::path here = fs::current_path();
    // In an empty working directory a file wrongly named "-" would be found by the check at the
    // end.
    fs::current_path(directory);
    const Outcome r = run({"--svg", "-"}, kSquare);
    // The working directory belongs to the whole process, and TearDown is about to remove this
    // one, so it is set back before anything is checked.
    fs::current_path(here);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("<?xml", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("<polygon class=\"section\""), std::string::npos);
    EXPECT_EQ(r.out.find("corners, counter-clockwise"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(directory));
}

// A small square far out: the plain sums about the origin overflow, the values about the
// middle of the section do not.
const std::string kFarSquare = "1e83 1e83\n1.000000000000001e83 1e83\n"
                               "1.000000000000001e83 1.000000000000001e83\n"
                               "1e83 1.000000000000001e83\n";

TEST(WerteRun, CheckWritesNoNumberThatIsNone)
{
    // The fourth power of 1e83 is 1e332, beyond the largest double of about 1.8e308. The side is
    // only about 1e68, and its fourth power of 1e272 still fits, so the run succeeds.
    const Outcome json = run({"--check", "--format", "json"}, kFarSquare);
    ASSERT_EQ(json.status, 0) << json.err;
    // JSON has no way to write infinity or NaN, so null and a reason take their place. The search
    // covers the whole output: a new key or word that contains these letters would fail here too.
    EXPECT_EQ(json.out.find("inf"), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("nan"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"Iy\": {\"plain\": null, \"reason\": \"the plain sums overflow\", "
                            "\"digits_lost\": 15.7}"),
              std::string::npos)
        << json.out;
    // csv leaves the field empty and gives the reason in a row of its own, so a reader that
    // expects numbers finds no word among them.
    const Outcome csv = run({"--check", "--format", "csv"}, kFarSquare);
    EXPECT_NE(csv.out.find("\nplain_Iy,\nplain_reason_Iy,the plain sums overflow\n"),
              std::string::npos)
        << csv.out;
    EXPECT_EQ(csv.out.find("inf"), std::string::npos) << csv.out;
    const Outcome text = run({"--check"}, kFarSquare);
    EXPECT_NE(text.out.find("digits lost: the plain sums overflow\n"), std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("inf"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("nan"), std::string::npos) << text.out;
}

TEST(WerteRun, CheckNotesNumbersBelowTheSmallestDouble)
{
    // Both tiny numbers are read as 0, which turns the corners into those of kSquare. That is why
    // the report at the end must equal the one of kSquare.
    const std::string input = "1e-400 0\n4 0\n4 4\n-1e-999 4\n";
    const Outcome checked = run({"--check"}, input);
    EXPECT_EQ(checked.status, 0);
    // One note covers both fields: it quotes the first and counts them all. Without --check it is
    // left out.
    EXPECT_EQ(checked.err, "n-eck-werte: <stdin>:1:1: note: '1e-400' lies below the smallest "
                           "double and is read as 0 (2 such fields)\n");
    const Outcome plain = run({}, input);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(plain.out, run({}, kSquare).out);
}

TEST(WerteRun, MessagesQuoteTheUsersTextSafely)
{
    // Control characters appear as \x with two hex digits, so a quoted input cannot change the
    // colours of the terminal or ring its bell.
    const Outcome field = run({}, "0 0\n1 \x1b[31mred\x07\n");
    EXPECT_EQ(field.err, "n-eck-werte: <stdin>:2:3: '\\x1b[31mred\\x07' is not a number\n");
    const Outcome option = run({"--\x1b[2J" + std::string(100, 'v')});
    EXPECT_EQ(option.status, 2);
    // The quoted text is cut after 40 of the user's characters and closed with an ellipsis. The
    // escape character counts as one although it is shown as four: 2 + 1 + 3 + 34 = 40.
    EXPECT_EQ(option.err, "n-eck-werte: unknown option '--\\x1b[2J" + std::string(34, 'v') +
                              "\u2026'\nTry 'n-eck-werte --help'.\n");
}

// A 10 by 6 rectangle with a 6 by 2 hole in its middle, the hole running the same way.
const std::string kHollow = "0 0\n10 0\n10 6\n0 6\n\n2 2\n8 2\n8 4\n2 4\n";

TEST(WerteRun, SectionWithAHole)
{
    // The perimeter takes in both rings, 32 + 16 = 48, and the shape factor is W_pl_y over Iy / 3,
    // 84 / 58.67 = 1.4318. The comma at the end of each searched value keeps 48 from matching 480.
    const Outcome json = run({"--format", "json"}, kHollow);
    ASSERT_EQ(json.status, 0) << json.err;
    // A = 60 - 12, Iy = (10 * 6^3 - 6 * 2^3) / 12, Wpl,y = 10 * 6^2 / 4 - 6 * 2^2 / 4.
    for (const char *value :
         {"\"corners\": 8,", "\"rings\": 2,", "\"holes\": 1,", "\"A\": 48,", "\"Iy\": 176,",
          "\"perimeter\": 48,", "\"y_pl\": 5,", "\"z_pl\": 3,", "\"W_pl_y\": 84,",
          "\"W_pl_z\": 132,", "\"shape_factor_y_top\": 1.4318181818181819,"})
        EXPECT_NE(json.out.find(value), std::string::npos) << value << '\n' << json.out;
    const Outcome text = run({}, kHollow);
    EXPECT_EQ(text.out.rfind("8 corners in 2 rings, 1 of them a hole; the first "
                             "counter-clockwise\n",
                             0),
              0u)
        << text.out;
    const Outcome csv = run({"--format", "csv", "--check"}, kHollow);
    EXPECT_NE(csv.out.find("\nrings,2\nholes,1\n"), std::string::npos) << csv.out;
    // The plain sums must subtract the hole as well; with numbers this small they lose nothing and
    // give the same 176.
    EXPECT_NE(csv.out.find("\nplain_Iy,176\n"), std::string::npos) << csv.out;
}

// The finite elements get every ring: the box of a thin hollow square has about Bredt's
// torsion constant 4 Am^2 / (perimeter / t) = 4 * 9.5^4 / (38 / 0.5), a fraction of the solid
// square's 0.1406 a^4.
TEST(WerteRun, TorsionOfTheSectionWithItsHoles)
{
    // Gives -1 if the report has no torsion constant, a value that fails both comparisons below.
    // The 5 skips the line break, the key and its comma.
    auto torsionConstant = [](const std::string &input) {
        const std::string csv = run({"--format", "csv"}, input).out;
        const auto at = csv.find("\nI_T,");
        return at == std::string::npos ? -1.0 : std::stod(csv.substr(at + 5));
    };
    const std::string square = "0 0\n10 0\n10 10\n0 10\n";
    const double solid = torsionConstant(square);
    // A hole set in by 0.5 leaves walls of that thickness around a centre line of side 9.5, which
    // gives about 429. If the hole were lost on the way to the mesh, the result would be the solid
    // square's 1406.
    const double box = torsionConstant(square + "\n0.5 0.5\n9.5 0.5\n9.5 9.5\n0.5 9.5\n");
    EXPECT_NEAR(solid, 0.1406 * 1e4, 0.001 * 1e4);
    EXPECT_NEAR(box, 4 * std::pow(9.5, 4) / (38 / 0.5), 0.05 * box);
}

TEST(WerteRun, ClosingCornerOfEachRingIsDroppedWithANote)
{
    const Outcome r =
        run({"--format", "csv"}, "0 0\n10 0\n10 6\n0 6\n0 0\n\n2 2\n8 2\n8 4\n2 4\n2 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "n-eck-werte: <stdin>:5: note: the last corner of a ring repeats its first "
                     "and is left out\n"
                     "n-eck-werte: <stdin>:11: note: the last corner of a ring repeats its first "
                     "and is left out\n");
    // Without the two closing corners the input is kHollow, so the reports must agree completely.
    EXPECT_EQ(r.out, run({"--format", "csv"}, kHollow).out);
}

TEST(WerteRun, RingsThatMeetAreNoSection)
{
    const Outcome r = run({}, "0 0\n10 0\n10 6\n0 6\n\n2 2\n12 2\n8 4\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("n-eck-werte: <stdin>: ring 1 and ring 2 meet: the edge from corner 2 "
                          "(line 2) to corner 3 (line 3) and the edge from corner 5 (line 6) to "
                          "corner 6 (line 7) meet at (10, 2)",
                          0),
              0u)
        << r.err;
}

TEST(WerteRun, PictureOfRingsLeavesTheHolesOpen)
{
    // Both rings run the same way, so the usual nonzero rule would fill the hole; it stays open
    // only with evenodd and with both rings in one path, which " Z M " shows.
    const Outcome r = run({"--svg", "-"}, kHollow);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("<path class=\"section\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fill-rule=\"evenodd\" d=\"M "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Z M "), std::string::npos) << r.out;
}

TEST(WerteRun, HelpAndVersionGoToStandardOutput)
{
    // The input is empty here, which would otherwise be an error, so help and version have to be
    // answered before any corners are read.
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, helpText());
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("n-eck-werte ", 0), 0u);
}

} // namespace
