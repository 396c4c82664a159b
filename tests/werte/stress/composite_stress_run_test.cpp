// SPDX-License-Identifier: GPL-3.0-or-later

// n-eck-werte --forces and --at for a section of several materials, from the command line to
// the report: the shear forces and the torsion reach it, every key once.

#include "composite_fixture.h"

#include "werte/options.h"
#include "werte/werte_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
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
    std::ostringstream out, err;
    const int status = runWerte(arguments, in, out, err, '.');
    return {status, out.str(), err.str()};
}

// Steel 10 by 1 under aluminium 10 by 1, sharing the edge z = 1.
const std::string kBimetal = "# material steel E=210000 nu=0.3 fy=235\n0 0\n10 0\n10 1\n0 1\n\n"
                             "# material alu E=70000 nu=0.33 fy=160\n0 1\n10 1\n10 2\n0 2\n";

// The keys of a csv report in their order, and their values.
std::vector<std::pair<std::string, std::string>> csvRows(const std::string &report)
{
    std::vector<std::pair<std::string, std::string>> rows;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos)
            rows.emplace_back(line.substr(0, comma), line.substr(comma + 1));
    }
    return rows;
}

double number(const std::map<std::string, std::string> &rows, const std::string &key)
{
    const auto found = rows.find(key);
    if (found == rows.end()) {
        ADD_FAILURE() << "no key " << key;
        return std::nan("");
    }
    return std::stod(found->second);
}

const std::vector<std::string> kForces = {"--forces", "Vz=100,Mx=50,My=1000", "--at", "5,1", "--at",
                                          "5,0.5"};

} // namespace

// The csv report holds τ and σv of each material and the points with their materials, the
// very numbers of the composite stresses for the same section; the point on the joint has a
// row for each material. Every key of the whole report is there once.
TEST(CompositeStressRun, CsvHoldsTheShearStressesOnce)
{
    std::vector<std::string> arguments{"--format", "csv"};
    arguments.insert(arguments.end(), kForces.begin(), kForces.end());
    const Outcome o = run(arguments, kBimetal);
    ASSERT_EQ(o.status, 0) << o.err;
    std::map<std::string, std::string> rows;
    for (const auto &[key, value] : csvRows(o.out))
        EXPECT_TRUE(rows.emplace(key, value).second) << "key " << key << " twice";

    const Material steel{"steel", 210000, 0.3, 235}, alu{"alu", 70000, 0.33, 160};
    const fixture::Composite c = fixture::composite(
        {fixture::rectangle(10, 1), fixture::rectangle(10, 1, 0, 1)}, {steel, alu}, {0, 1},
        {RingMaterials::kOutside, RingMaterials::kOutside});
    const std::vector<torsion::Point> at{{5, 1}, {5, 0.5}};
    const stress::CompositeStress s = c.stresses({.Vz = 100, .Mx = 50, .My = 1000}, at);

    EXPECT_EQ(rows["material_1_name"], "steel");
    EXPECT_EQ(rows["material_2_name"], "alu");
    EXPECT_EQ(number(rows, "force_Vz"), 100);
    EXPECT_EQ(number(rows, "force_Mx"), 50);
    EXPECT_EQ(number(rows, "tau_error"), s.tauError);
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string prefix = "material_" + std::to_string(k + 1) + '_';
        const stress::MaterialSigma &m = s.materials[k];
        EXPECT_GT(m.tauMax.value, 0);
        EXPECT_EQ(number(rows, prefix + "tau_max"), m.tauMax.value);
        EXPECT_EQ(number(rows, prefix + "tau_max_y"), m.tauMax.y);
        EXPECT_EQ(number(rows, prefix + "tau_max_z"), m.tauMax.z);
        EXPECT_EQ(number(rows, prefix + "mises_max"), m.misesMax.value);
        EXPECT_EQ(number(rows, prefix + "sigma_max"), m.sigmaMax.value);
    }
    struct Point {
        double at, y, z, material;
    };
    const Point points[] = {{1, 5, 1, 1}, {1, 5, 1, 2}, {2, 5, 0.5, 1}};
    ASSERT_EQ(s.points.size(), std::size(points));
    for (std::size_t k = 0; k < std::size(points); ++k) {
        const std::string prefix = "point_" + std::to_string(k + 1) + '_';
        EXPECT_EQ(number(rows, prefix + "at"), points[k].at);
        EXPECT_EQ(number(rows, prefix + "y"), points[k].y);
        EXPECT_EQ(number(rows, prefix + "z"), points[k].z);
        EXPECT_EQ(number(rows, prefix + "material"), points[k].material);
        EXPECT_GT(number(rows, prefix + "tau"), 0);
        EXPECT_EQ(number(rows, prefix + "tau_z"), s.points[k].stress.tauZ);
        EXPECT_EQ(number(rows, prefix + "sigma"), s.points[k].stress.sigma);
        EXPECT_EQ(number(rows, prefix + "mises"), s.points[k].stress.mises);
    }
    EXPECT_EQ(rows.count("point_4_y"), 0u);
}

// json and text carry the same: each material's τmax and σv,max, the points with their
// materials.
TEST(CompositeStressRun, JsonAndTextHoldTheShearStresses)
{
    struct Row {
        const char *format;
        std::vector<std::string> parts;
    };
    const Row rows[] = {
        {"json",
         {"\"composite_stresses\": {\n    \"force_N\": 0,\n    \"force_Vy\": 0,\n    "
          "\"force_Vz\": 100,",
          "\"tau_error\": ", "\"tau_max\": ", "\"mises_max_z\": ",
          "\"points\": [\n      {\"at\": 1, "
          "\"y\": 5, \"z\": 1, \"material\": 1, ",
          "{\"at\": 1, \"y\": 5, \"z\": 1, \"material\": 2, ",
          "{\"at\": 2, \"y\": 5, \"z\": 0.5, \"material\": 1, \"sigma\": "}},
        {"text",
         {"error \u03c4 = ", "material 1 'steel':\n", "  \u03c4max = ", "  \u03c3v,max = ",
          "material 2 'alu':\n", "at point 1 (5; 1), material 1 'steel':\n  \u03c3x = ",
          "at point 1 (5; 1), material 2 'alu':\n  \u03c3x = ",
          "at point 2 (5; 0.5), material 1 'steel':\n"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.format);
        std::vector<std::string> arguments{"--format", row.format};
        arguments.insert(arguments.end(), kForces.begin(), kForces.end());
        const Outcome o = run(arguments, kBimetal);
        ASSERT_EQ(o.status, 0) << o.err;
        for (const std::string &part : row.parts)
            EXPECT_NE(o.out.find(part), std::string::npos) << part << "\n" << o.out;
        // τ itself, not only its key: the first material's τmax is not 0.
        const std::size_t tau =
            o.out.find(row.format == std::string("json") ? "\"tau_max\": " : "  \u03c4max = ");
        ASSERT_NE(tau, std::string::npos);
        EXPECT_GT(std::stod(o.out.substr(o.out.find_first_of("0123456789", tau + 5))), 0)
            << o.out.substr(tau, 40);
    }
}

// Without a mesh, σx alone: a point on the joint has a row for each material, σx jumping by
// the moduli's ratio.
TEST(CompositeStressRun, PointOnTheJointWithoutMesh)
{
    const Outcome o =
        run({"--mesh", "off", "--format", "csv", "--forces", "My=1000", "--at", "3,1"}, kBimetal);
    ASSERT_EQ(o.status, 0) << o.err;
    std::map<std::string, std::string> rows;
    for (const auto &[key, value] : csvRows(o.out))
        rows.emplace(key, value);
    EXPECT_EQ(number(rows, "point_1_material"), 1);
    EXPECT_EQ(number(rows, "point_2_material"), 2);
    EXPECT_DOUBLE_EQ(number(rows, "point_1_sigma"), 3 * number(rows, "point_2_sigma"));
    EXPECT_EQ(number(rows, "point_1_tau"), 0);
    EXPECT_EQ(rows.count("point_3_y"), 0u);
    // My alone on a strip symmetric about z: no strain along y, written as one material's 0.
    EXPECT_EQ(rows["strain_per_y"], "0");
}

struct Refused {
    const char *name;
    std::vector<std::string> arguments;
    std::string message;
};

std::ostream &operator<<(std::ostream &out, const Refused &row)
{
    return out << row.name;
}

class CompositeStressErrors : public testing::TestWithParam<Refused>
{
};

// Nothing is written but the reason: a shear force or torsion is never dropped.
TEST_P(CompositeStressErrors, WriteNothingButTheReason)
{
    const Outcome o = run(GetParam().arguments, kBimetal);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "n-eck-werte: <stdin>: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompositeStressErrors,
    testing::Values(
        Refused{"shear_without_a_mesh",
                {"--mesh", "off", "--forces", "Vz=100,My=1000"},
                "the shear stresses of Vy, Vz and Mx need the finite elements; leave out --mesh "
                "off"},
        Refused{"torsion_without_a_mesh",
                {"--mesh=off", "--forces", "Mx=5"},
                "the shear stresses of Vy, Vz and Mx need the finite elements; leave out --mesh "
                "off"},
        Refused{"point_outside_without_a_mesh",
                {"--mesh=off", "--forces", "N=1", "--at", "5,1", "--at", "20,0.5"},
                "the point (20, 0.5) lies outside the section"},
        Refused{"point_outside_with_a_mesh",
                {"--forces", "Vy=1", "--at", "5,2.5"},
                "the point (5, 2.5) lies outside the section"}),
    [](const auto &info) { return std::string(info.param.name); });

// --help names the keys the composite stresses add and says where a point on a joint goes.
TEST(CompositeStressRun, HelpNamesTheKeys)
{
    const std::string help = helpText();
    for (const char *part : {"material_k_tau_max", "material_k_mises_max", "point_k_at",
                             "point_k_material", "point_k_tau_y", "\"composite_stresses\"",
                             "one on the boundary of two materials has a row for"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

// A drawing of a filled tube far from the origin, its circles meshed as chords about the
// middle of the drawing: the points and τ are in the drawing's coordinates. A circle does not
// warp, so in the steel τ = G θ' r with G θ' = G Mx / GIT, tangential.
TEST(CompositeStressRun, FilledTubeFromADrawingFarFromTheOrigin)
{
    const auto circle = [](const char *layer, const char *r) {
        return std::string("0\nCIRCLE\n8\n") + layer + "\n10\n100\n20\n50\n40\n" + r + "\n";
    };
    const std::string drawing = "0\nSECTION\n2\nENTITIES\n" + circle("STAHL", "2") +
                                circle("BETON", "1.5") + "0\nENDSEC\n0\nEOF\n";
    const Outcome o = run({"--format", "csv", "--material", "STAHL=steel,E=200,nu=0.25",
                           "--material", "BETON=concrete,E=20,nu=0.25", "--forces", "Mx=1000",
                           "--at", "101.75,50", "--at", "100,49", "-"},
                          drawing);
    ASSERT_EQ(o.status, 0) << o.err;
    std::map<std::string, std::string> rows;
    for (const auto &[key, value] : csvRows(o.out))
        rows.emplace(key, value);
    const double G = 200 / 2.5, Gc = 20 / 2.5, theta = 1000 / number(rows, "GIT");
    EXPECT_EQ(number(rows, "point_1_material"), 1);
    EXPECT_NEAR(number(rows, "point_1_tau_z"), G * theta * 1.75, 1e-2 * G * theta * 1.75);
    EXPECT_NEAR(number(rows, "point_1_tau_y"), 0, 1e-2 * G * theta * 1.75);
    EXPECT_EQ(number(rows, "point_2_material"), 2);
    EXPECT_NEAR(number(rows, "point_2_tau_y"), Gc * theta * 1, 1e-2 * Gc * theta);
}
