// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/text/section_error.h"
#include "werte/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using Kind = StressSvgRequest::Kind;

// One command line that parses and what it must yield. Forces a row leaves out keep their default,
// so a row also checks that keys missing from the command line stay there.
struct Accepted {
    const char *name;
    std::vector<std::string> arguments;
    stress::Forces forces;
    std::vector<Corner> points;
    std::vector<StressSvgRequest> pictures;
};

// GoogleTest prints the parameter of a failing case with this; without it the output would be the
// raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const Accepted &row)
{
    return out << row.name;
}

class AcceptedForces : public testing::TestWithParam<Accepted>
{
};

TEST_P(AcceptedForces, AreRead)
{
    const Accepted &row = GetParam();
    const Options options = parseOptions(row.arguments);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(options.forces.has_value());
    const stress::Forces &f = *options.forces, &e = row.forces;
    // Exact comparison works because each row repeats the decimal value of its text, and a parsed
    // -0.0 equals 0.
    EXPECT_EQ(f.N, e.N);
    EXPECT_EQ(f.Vy, e.Vy);
    EXPECT_EQ(f.Vz, e.Vz);
    EXPECT_EQ(f.Mx, e.Mx);
    EXPECT_EQ(f.My, e.My);
    EXPECT_EQ(f.Mz, e.Mz);
    EXPECT_EQ(options.points, row.points);
    // The sizes must agree before the loop indexes both lists; a shorter result would be read past
    // its end.
    ASSERT_EQ(options.stressSvgs.size(), row.pictures.size());
    for (std::size_t k = 0; k < row.pictures.size(); ++k) {
        EXPECT_EQ(options.stressSvgs[k].kind, row.pictures[k].kind);
        EXPECT_EQ(options.stressSvgs[k].path, row.pictures[k].path);
    }
}

// Both spellings are covered, the value as the next argument and after an equals sign. The picture
// option takes two values, a kind and a file: with "--stress-svg=all" only the kind is attached
// and the file is the argument after it, even one like "-x" that looks like an option. The lambda
// at the end turns each row's name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedForces,
    testing::Values(
        Accepted{"one", {"--forces", "N=100"}, {.N = 100}, {}, {}},
        Accepted{"all_in_any_order",
                 {"--forces=Mz=6,My=-5,Mx=4e3,Vz=.5,Vy=2,N=-1"},
                 {.N = -1, .Vy = 2, .Vz = 0.5, .Mx = 4e3, .My = -5, .Mz = 6},
                 {},
                 {}},
        Accepted{"zero_and_signs", {"--forces", "Vy=+0,Vz=-0.0"}, {}, {}, {}},
        Accepted{"points_in_their_order",
                 {"l.txt", "--at", "1,2", "--forces", "My=1", "--at=-3.5,4e-3"},
                 {.My = 1},
                 {{1, 2}, {-3.5, 4e-3}},
                 {}},
        Accepted{"pictures",
                 {"--forces", "Vz=1", "--stress-svg", "tau", "t.svg", "--stress-svg=all", "-x"},
                 {.Vz = 1},
                 {},
                 {{Kind::Tau, "t.svg"}, {Kind::All, "-x"}}},
        Accepted{"each_picture",
                 {"--forces", "N=1", "--stress-svg", "sigma", "s", "--stress-svg", "mises", "m"},
                 {.N = 1},
                 {},
                 {{Kind::Sigma, "s"}, {Kind::Mises, "m"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// A command line that must fail; the reason is the complete message, not a part of it, so
// rewording an error means changing its rows here.
struct Rejected {
    const char *name;
    std::vector<std::string> arguments;
    std::string reason;
};

std::ostream &operator<<(std::ostream &out, const Rejected &row)
{
    return out << row.name;
}

class RejectedForces : public testing::TestWithParam<Rejected>
{
};

// FAIL is reached only if parsing returns normally. An exception of another type is not caught
// here and GoogleTest reports it as a failure of the case.
TEST_P(RejectedForces, SayWhy)
{
    try {
        parseOptions(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        EXPECT_EQ(error.what(), GetParam().reason);
    }
}

// The list is split at commas before anything else, so "N=1,5" leaves the item "5" and "N=1," an
// empty last item. A key is checked before its value: "5" has no equals sign either, yet the
// message is about the unknown force, while the known key "My" is told that it needs a value.
// Blanks are not trimmed and case counts. A number must use up its whole text and be finite, which
// rules out "3kNm", "inf" and "1e999". A repeated key is an error even when both values agree, as
// with My=1 twice.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedForces,
    testing::Values(
        Rejected{"unknown_key",
                 {"--forces", "N=1,Q=2"},
                 "'Q' is not a force; use N, Vy, Vz, Mx, My or Mz"},
        Rejected{"key_in_lower_case",
                 {"--forces", "vy=2"},
                 "'vy' is not a force; use N, Vy, Vz, Mx, My or Mz"},
        Rejected{
            "empty_item", {"--forces", "N=1,"}, "'' is not a force; use N, Vy, Vz, Mx, My or Mz"},
        Rejected{"blank_around_a_key",
                 {"--forces", "N=1, My=2"},
                 "' My' is not a force; use N, Vy, Vz, Mx, My or Mz"},
        Rejected{"no_value", {"--forces", "My"}, "'My' needs a value: KEY=VALUE"},
        Rejected{"empty_value", {"--forces", "My="}, "'' is not a number for My"},
        Rejected{"word", {"--forces", "N=ten"}, "'ten' is not a number for N"},
        Rejected{"decimal_comma",
                 {"--forces", "N=1,5"},
                 "'5' is not a force; use N, Vy, Vz, Mx, My or Mz"},
        Rejected{"trailing_text", {"--forces", "Mx=3kNm"}, "'3kNm' is not a number for Mx"},
        Rejected{"infinite", {"--forces", "Vz=inf"}, "'inf' is not a number for Vz"},
        Rejected{"not_a_number", {"--forces", "Vz=nan"}, "'nan' is not a number for Vz"},
        Rejected{"too_large", {"--forces", "N=1e999"}, "'1e999' is not a number for N"},
        Rejected{"repeated_key", {"--forces", "My=1,N=2,My=1"}, "My is given twice"},
        Rejected{"forces_twice",
                 {"--forces", "N=1", "--forces", "My=2"},
                 "option '--forces' is given twice"},
        Rejected{"forces_without_value", {"--forces"}, "option '--forces' needs a value"},
        Rejected{"point_of_one_number",
                 {"--forces", "N=1", "--at", "3"},
                 "'3' is not a point; give Y,Z"},
        Rejected{"point_of_three_numbers",
                 {"--forces", "N=1", "--at", "1,2,3"},
                 "'1,2,3' is not a point; give Y,Z"},
        Rejected{"point_with_a_semicolon",
                 {"--forces", "N=1", "--at", "1;2"},
                 "'1;2' is not a point; give Y,Z"},
        Rejected{"point_not_finite",
                 {"--forces", "N=1", "--at=inf,0"},
                 "'inf,0' is not a point; give Y,Z"},
        Rejected{"point_without_forces", {"--at", "1,2"}, "option '--at' needs '--forces'"},
        Rejected{"picture_kind",
                 {"--forces", "N=1", "--stress-svg", "sigma_x", "a.svg"},
                 "'sigma_x' is not a stress picture; use sigma, tau, mises or all"},
        Rejected{"picture_without_file",
                 {"--forces", "N=1", "--stress-svg", "tau"},
                 "option '--stress-svg' needs a kind and a file"},
        Rejected{"picture_with_empty_file",
                 {"--forces", "N=1", "--stress-svg", "tau", ""},
                 "option '--stress-svg' needs a kind and a file"},
        Rejected{"picture_without_forces",
                 {"--stress-svg", "all", "a.svg"},
                 "option '--stress-svg' needs '--forces'"}),
    [](const auto &info) { return std::string(info.param.name); });

// Without the option the forces are absent, not zero: the row "zero_and_signs" above has all
// forces at zero and still expects a value in the optional.
TEST(NoForces, AskForNoStresses)
{
    const Options options = parseOptions({"l.txt"});
    EXPECT_FALSE(options.forces.has_value());
    EXPECT_TRUE(options.points.empty());
    EXPECT_TRUE(options.stressSvgs.empty());
}

// The help text explains every stress option, the sign conventions of the forces and the
// keys of the report.
TEST(Help, ExplainsTheStresses)
{
    // The parts are searched for literally, including the line break and indentation in one of
    // them, so rewrapping the help text can break this test. The check is not fatal and prints the
    // part it looked for, so one run lists all that are missing.
    const std::string help = helpText();
    for (const char *part :
         {"--forces KEY=VALUE,...", "--at Y,Z", "--stress-svg sigma|tau|mises|all FILE", "STRESSES",
          "positive in tension", "through the shear centre",
          "stretches the\n             fibres above the centroid",
          "(My Iz + Mz Iyz)(z - zs) - (Mz Iy + My Iyz)(y - ys)", "dMy/dx = Vz", "nu = 0",
          "sigma_min_corner", "tau_error", "point_k_mises", "FILE-mises.svg"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

} // namespace
