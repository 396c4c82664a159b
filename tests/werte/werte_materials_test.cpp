// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include <gtest/gtest.h>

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

Outcome run(const std::vector<std::string> &arguments, const std::string &input)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runWerte(arguments, in, out, err, '.');
    return {status, out.str(), err.str()};
}

// A bimetal strip: steel (E = 200, fy = 2) 10 by 1 at z = 0 .. 1 under concrete (E = 20,
// fy = 1) 10 by 2 at z = 1 .. 3, the two sharing the edge z = 1.
// EA = 200 * 10 + 20 * 20 = 2400; zs = (2000 * 0.5 + 400 * 2) / 2400 = 0.75;
// EIy = 200 (10/12 + 10 * 0.25^2) + 20 (80/12 + 20 * 1.25^2) = 291.67 + 758.33 = 1050;
// A_i = EA / 200 = 12. N_pl = 2 * 10 + 1 * 20 = 40, balanced at z = 1 (20 either side);
// M_pl,y = 20 * 0.5 + 20 * 1 = 30.
const std::string kBimetal = "# material steel E=200 nu=0.3 fy=2\n0 0\n10 0\n10 1\n0 1\n\n"
                             "# material concrete E=20 fy=1\n0 1\n10 1\n10 3\n0 3\n";

TEST(WerteMaterials, ReportsTheStripInEveryFormat)
{
    struct Row {
        const char *format;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"text",
         {"E_ref =   200 ", "EA    =  2400 ", "zs,E  =     0.75 ", "EIy   =  1050 ",
          "Ai    =    12 ", "material 1 'steel', ring 1:", "material 2 'concrete', ring 2:",
          "Npl   =  40 ", "zpl   =   1 ", "Mpl,y =  30 "}},
        {"csv",
         {"\nEA,2400\n", "\nzs_E,0.75\n", "\nEIy,1050\n", "\nA_i,12\n", "\nmaterial_1_name,steel\n",
          "\nmaterial_2_rings,2\n", "\nmaterial_2_A,20\n", "\nN_pl,40\n", "\nz_pl_f,1\n",
          "\nM_pl_y,30"}},
        {"json",
         {"\"EA\": 2400", "\"zs_E\": 0.75", "\"EIy\": 1050", "\"A_i\": 12", "\"name\": \"steel\"",
          "\"N_pl\": 40", "\"z_pl_f\": 1", "\"M_pl_y\": 30"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.format);
        const Outcome outcome = run({"--format", row.format}, kBimetal);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        for (const std::string &line : row.lines)
            EXPECT_NE(outcome.out.find(line), std::string::npos) << line << '\n' << outcome.out;
        EXPECT_EQ(outcome.err,
                  "n-eck-werte: <stdin>:7: note: material 'concrete' gives no nu; 0 is taken\n");
    }
}

TEST(WerteMaterials, ReferenceModulusScalesTheTransformedValues)
{
    const Outcome outcome = run({"--format", "csv", "--reference-E", "20"}, kBimetal);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("\nA_i,120\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\nIy_i,52.5\n"), std::string::npos) << outcome.out;
}

// The outline's own values are those of the same corners without materials.
TEST(WerteMaterials, TheOutlineKeepsTheValuesOfOneMaterial)
{
    const std::string plain = "0 0\n10 0\n10 3\n0 3\n\n2 1\n8 1\n8 2\n2 2\n";
    const Outcome without = run({"--format", "csv", "--mesh", "off"}, plain);
    // The inner ring of another material fills the hole, but the outline stays a whole.
    const Outcome with =
        run({"--format", "csv"}, "# material a E=3\n0 0\n10 0\n10 3\n0 3\n\n# material a E=3\n"
                                 "2 1\n8 1\n8 2\n2 2\n");
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out.substr(0, with.out.find("E_ref")), without.out);
    EXPECT_NE(with.out.find("\nEIy,"), std::string::npos);
}

TEST(WerteMaterials, RefusesWhatTheRuleForbids)
{
    struct Row {
        const char *name;
        std::string text;
        const char *message;
    };
    const Row rows[] = {
        {"sameMaterialTouches",
         "# material a E=3 nu=0\n0 0\n10 0\n10 1\n0 1\n\n0 1\n10 1\n10 3\n0 3\n",
         "n-eck-werte: <stdin>: ring 1 and ring 2 meet: the edge from corner 3 (line 4) to "
         "corner 4 (line 5) and the edge from corner 5 (line 7) to corner 6 (line 8) meet at "
         "(0, 1)\n"},
        {"noE", "# material a nu=0.2\n0 0\n1 0\n0 1\n",
         "n-eck-werte: <stdin>:1: material 'a' needs E=...\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = run({}, row.text);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, row.message);
    }
}

} // namespace
