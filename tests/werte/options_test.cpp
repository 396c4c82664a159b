// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/options.h"

#include "section/text/section_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Checks how parseOptions turns a list of arguments into an Options value, and with which
// SectionError text it refuses one. Two tables drive the parameterised tests: accepted lists are
// compared field by field, refused ones by their whole message. The plain tests after them cover
// materials, mesh, drawing, shape and help options, which the accepted table has no columns for. A
// row's name becomes part of its test's name, so within its table it must be unique and made of
// letters, digits and underscores.
struct Accepted {
    const char *name;
    // Starts with the first real argument; no program name comes before it.
    std::vector<std::string> arguments;
    ReportFormat format;
    // Empty where the row gives no --svg.
    std::string svg;
    bool check;
    std::string input;
};

class AcceptedOptions : public testing::TestWithParam<Accepted>
{
};

// An exception from parseOptions fails the row. Since help must be false for each row, a list with
// --help does not belong in this table.
TEST_P(AcceptedOptions, AreRead)
{
    const Accepted &a = GetParam();
    const Options options = parseOptions(a.arguments);
    EXPECT_EQ(options.format, a.format);
    EXPECT_EQ(options.svgPath, a.svg);
    EXPECT_EQ(options.check, a.check);
    EXPECT_EQ(options.input, a.input);
    EXPECT_FALSE(options.help);
}

// A value may follow its option as the next argument or after an equals sign, and the input file
// may stand between options, as in the row "all". A lone "-" is handed on as the input. After "--"
// nothing is read as an option: "--check" there becomes the input and check stays false.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedOptions,
    testing::Values(
        Accepted{"nothing", {}, ReportFormat::Text, "", false, ""},
        Accepted{"file", {"l.txt"}, ReportFormat::Text, "", false, "l.txt"},
        Accepted{"standard_input", {"-"}, ReportFormat::Text, "", false, "-"},
        Accepted{"csv", {"--format", "csv", "l.txt"}, ReportFormat::Csv, "", false, "l.txt"},
        Accepted{"json_with_equals", {"--format=json"}, ReportFormat::Json, "", false, ""},
        Accepted{"text_named", {"--format", "text"}, ReportFormat::Text, "", false, ""},
        Accepted{"all",
                 {"--check", "l.txt", "--svg", "l.svg", "--format", "json"},
                 ReportFormat::Json,
                 "l.svg",
                 true,
                 "l.txt"},
        Accepted{
            "svg_with_equals", {"--svg=out/l.svg"}, ReportFormat::Text, "out/l.svg", false, ""},
        Accepted{"file_after_end_of_options",
                 {"--", "--check"},
                 ReportFormat::Text,
                 "",
                 false,
                 "--check"}),
    [](const testing::TestParamInfo<Accepted> &info) { return info.param.name; });

struct Rejected {
    const char *name;
    std::vector<std::string> arguments;
    // The complete text of the exception, so a reworded message needs its row changed too.
    std::string reason;
};

class RejectedOptions : public testing::TestWithParam<Rejected>
{
};

TEST_P(RejectedOptions, SayWhy)
{
    // FAIL records the failure and returns from the test, so a list that is accepted does not
    // reach the comparison. Only SectionError is caught; another exception type fails the test
    // through the framework.
    try {
        parseOptions(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        // With a std::string on one side the characters are compared; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(error.what(), GetParam().reason);
    }
}

// An empty value counts as a missing one: "--svg=" and a final "--svg" give the same message. A
// flag takes no value, so "--check=yes" is unknown as a whole. A mesh size must be finite and
// above zero, with a decimal point: 0, -2, inf and "1,5" are all refused with the same wording. In
// "steel,E=2" the only equals sign belongs to E, so no layer is named.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedOptions,
    testing::Values(
        Rejected{"unknown", {"--verbose"}, "unknown option '--verbose'"},
        Rejected{"unknown_short", {"-x"}, "unknown option '-x'"},
        Rejected{"flag_with_a_value", {"--check=yes"}, "unknown option '--check=yes'"},
        Rejected{
            "format_misspelt", {"--format", "xml"}, "'xml' is not a format; use text, csv or json"},
        Rejected{"format_without_value", {"--format"}, "option '--format' needs a value"},
        Rejected{"svg_without_value", {"l.txt", "--svg"}, "option '--svg' needs a value"},
        Rejected{"svg_empty", {"--svg="}, "option '--svg' needs a value"},
        Rejected{"two_files", {"a.txt", "b.txt"}, "only one input file, not 'a.txt' and 'b.txt'"},
        Rejected{"mesh_without_value", {"--mesh"}, "option '--mesh' needs a value"},
        Rejected{"shape_empty", {"--shape="}, "option '--shape' needs a value"},
        Rejected{"shape_and_file",
                 {"a.txt", "--shape", "kreis:d=1"},
                 "--shape takes the place of the input file 'a.txt'"},
        Rejected{"mesh_zero",
                 {"--mesh", "0"},
                 "'0' is not a mesh size; use a positive number, auto or off"},
        Rejected{"mesh_negative",
                 {"--mesh=-2"},
                 "'-2' is not a mesh size; use a positive number, auto or off"},
        Rejected{"mesh_comma",
                 {"--mesh", "1,5"},
                 "'1,5' is not a mesh size; use a positive number, auto or off"},
        Rejected{"mesh_infinite",
                 {"--mesh", "inf"},
                 "'inf' is not a mesh size; use a positive number, auto or off"},
        Rejected{"mesh_word",
                 {"--mesh", "fine"},
                 "'fine' is not a mesh size; use a positive number, auto or off"},
        Rejected{"layer_empty", {"--layer="}, "option '--layer' needs a value"},
        Rejected{"dxf_without_value", {"--dxf"}, "option '--dxf' needs a value"},
        Rejected{"arc_tolerance_zero",
                 {"--arc-tolerance", "0"},
                 "'0' is no arc tolerance; give a length above 0"},
        Rejected{"arc_tolerance_word",
                 {"--arc-tolerance=fine"},
                 "'fine' is no arc tolerance; give a length above 0"},
        Rejected{"arc_tolerance_infinite",
                 {"--arc-tolerance", "inf"},
                 "'inf' is no arc tolerance; give a length above 0"},
        Rejected{
            "reference_E_zero", {"--reference-E", "0"}, "'0' is no modulus; give a number above 0"},
        Rejected{"material_without_layer",
                 {"--material", "steel,E=2"},
                 "'steel,E=2' is no material; write LAYER=NAME,E=..."},
        Rejected{"material_without_E",
                 {"--material", "BEAM=steel,nu=0.3"},
                 "--material BEAM: material 'steel' needs E=..."},
        Rejected{"material_unknown_key",
                 {"--material", "BEAM=steel,E=2,G=1"},
                 "--material BEAM: 'G' is no key of a material; use E, nu or fy"},
        Rejected{"material_layer_twice",
                 {"--material", "BEAM=steel,E=2", "--material", "BEAM=wood,E=1"},
                 "layer 'BEAM' is given two materials"},
        Rejected{"material_named_twice",
                 {"--material", "BEAM=steel,E=2", "--material", "PLATE=steel,E=3"},
                 "material 'steel' is named twice with different values"}),
    [](const testing::TestParamInfo<Rejected> &info) { return info.param.name; });

TEST(Options, MaterialsOfLayersAndTheReferenceModulus)
{
    // Only the first equals sign ends the option's name: "--material=SLAB=concrete,E=3e4" leaves
    // "SLAB=concrete,E=3e4", which splits into the layer SLAB, the name concrete and the key E.
    const Options options =
        parseOptions({"--material", "BEAM=steel,E=2.1e5,nu=0.3,fy=355",
                      "--material=SLAB=concrete,E=3e4", "--reference-E", "3e4", "a.dxf"});
    // Stops the test here on a wrong count, because the lines below index both entries. They are
    // expected in the order given.
    ASSERT_EQ(options.materials.size(), 2u);
    EXPECT_EQ(options.materials[0].layer, "BEAM");
    EXPECT_EQ(options.materials[0].material.name, "steel");
    EXPECT_EQ(options.materials[0].material.E, 2.1e5);
    EXPECT_EQ(options.materials[0].material.fy, 355);
    EXPECT_EQ(options.materials[1].layer, "SLAB");
    // The SLAB material gives no fy, which must show as unset.
    EXPECT_FALSE(options.materials[1].material.fy);
    EXPECT_EQ(options.referenceE, 3e4);
}

TEST(Options, MeshChoice)
{
    const struct {
        std::vector<std::string> arguments;
        MeshChoice::Kind kind;
        // Stays 0 for both Automatic and Off, so kind has to be looked at before size.
        double size;
    } cases[] = {
        {{}, MeshChoice::Kind::Automatic, 0},
        {{"--mesh", "auto"}, MeshChoice::Kind::Automatic, 0},
        {{"--mesh=off"}, MeshChoice::Kind::Off, 0},
        {{"--mesh", "2.5"}, MeshChoice::Kind::Size, 2.5},
        {{"l.txt", "--mesh=1e-3"}, MeshChoice::Kind::Size, 1e-3},
    };
    for (const auto &c : cases) {
        const MeshChoice mesh = parseOptions(c.arguments).mesh;
        // The rows have no names, so the printed arguments tell which one failed.
        EXPECT_EQ(mesh.kind, c.kind) << testing::PrintToString(c.arguments);
        EXPECT_EQ(mesh.size, c.size) << testing::PrintToString(c.arguments);
    }
}

TEST(Options, DrawingOptions)
{
    const Options options =
        parseOptions({"--layer", "PROFILE", "--dxf=out.dxf", "--arc-tolerance", "1e-3", "p.dxf"});
    EXPECT_EQ(options.layer, "PROFILE");
    EXPECT_EQ(options.dxfPath, "out.dxf");
    EXPECT_EQ(options.arcTolerance, 1e-3);
    EXPECT_EQ(options.input, "p.dxf");
    // Zero stands for no tolerance given. It cannot be confused with a user's value, as
    // "--arc-tolerance 0" is refused.
    EXPECT_EQ(parseOptions({}).arcTolerance, 0);
}

TEST(Options, ShapeTakesThePlaceOfTheFile)
{
    const Options options = parseOptions({"--shape", "kreis:d=1", "--format=csv"});
    EXPECT_EQ(options.shape, "kreis:d=1");
    EXPECT_EQ(options.input, "");
    // The shape's own equals sign survives: only the one after --shape separates option and value.
    EXPECT_EQ(parseOptions({"--shape=i:h=3"}).shape, "i:h=3");
    EXPECT_TRUE(parseOptions({"--shape-help"}).shapeHelp);
    // Help on shapes has its own flag and leaves the general one unset.
    EXPECT_FALSE(parseOptions({"--shape-help"}).help);
}

TEST(Options, HelpAndVersion)
{
    EXPECT_TRUE(parseOptions({"--help"}).help);
    EXPECT_TRUE(parseOptions({"-h"}).help);
    EXPECT_TRUE(parseOptions({"--version"}).version);
}

// The help text names every option it explains, and both sign conventions.
TEST(Options, HelpStatesTheConventions)
{
    const std::string help = helpText();
    for (const char *part :
         {"--format text|csv|json", "--svg FILE", "--check", "--help", "--mesh auto|SIZE|off",
          "I_T", "y_M", "A_s_y", "nu = 0", "Iyz = integral of (y - ys)(z - zs) dA",
          "-90 < alpha <= 90", "counter-clockwise", "EXIT STATUS", "--shape KIND:KEY=VALUE,...",
          "--shape-help", "STANDARD SHAPES"}) {
        // The search is for the exact characters, so a line break or a changed space inside one of
        // these phrases fails the test too.
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

} // namespace
