// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include "tests/werte/stress/picture_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The finite elements take most of the time; they are left out but where a test wants them.
Outcome run(std::vector<std::string> arguments, const std::string &input, bool meshed = false)
{
    if (!meshed)
        arguments.insert(arguments.begin(), {"--mesh", "off"});
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runWerte(arguments, in, out, err, '.');
    return {status, out.str(), err.str()};
}

double valueOf(const std::string &csv, const std::string &key)
{
    const std::size_t at = csv.find("\n" + key + ",");
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(csv.substr(at + key.size() + 2));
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

// Under N = 100, My = 50 the strain is N / EA + My (z - zs) / EIy, with EA, zs and EIy as
// above; σx is E times it, so it jumps where the steel meets the concrete.
// "# hole" without a material line leaves the report as it is.
TEST(WerteMaterials, AMarkedHoleAloneChangesNothing)
{
    const std::string rings = "0 0\n9 0\n0 9\n\n1 1\n2 1\n1 2\n";
    const Outcome plain = run({"--format", "csv"}, rings);
    const Outcome marked = run({"--format", "csv"}, "0 0\n9 0\n0 9\n\n# hole\n1 1\n2 1\n1 2\n");
    ASSERT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, plain.out);
}

TEST(WerteMaterials, StressesAndFiniteElementsOfTheStrip)
{
    const Outcome outcome = run({"--format", "csv", "--forces", "N=100,My=50"}, kBimetal, true);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto strain = [](double z) { return 100.0 / 2400 + 50.0 * (z - 0.75) / 1050; };
    const std::string stresses = outcome.out.substr(outcome.out.find("\nstrain_centroid,"));
    EXPECT_NEAR(valueOf(stresses, "material_1_sigma_min"), 200 * strain(0), 1e-13);
    EXPECT_NEAR(valueOf(stresses, "material_1_sigma_max"), 200 * strain(1), 1e-13);
    EXPECT_NEAR(valueOf(stresses, "material_2_sigma_min"), 20 * strain(1), 1e-13);
    EXPECT_NEAR(valueOf(stresses, "material_2_sigma_max"), 20 * strain(3), 1e-13);
    // The finite elements: both rings' G, the shear centre on the axis of symmetry.
    EXPECT_NEAR(valueOf(outcome.out, "yM"), 5, 1e-6);
    EXPECT_GT(valueOf(outcome.out, "GIT"), 0);
}

TEST(WerteMaterials, ReferenceModulusScalesTheTransformedValues)
{
    const Outcome outcome = run({"--format", "csv", "--reference-E", "20"}, kBimetal);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("\nA_i,120\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\nIy_i,52.5\n"), std::string::npos) << outcome.out;
}

// The outline's own values are those of the same outline without materials: an inclusion
// fills what it covers, a ring of the same material inside is a hole.
TEST(WerteMaterials, TheOutlineKeepsTheValuesOfOneMaterial)
{
    const std::string outer = "0 0\n10 0\n10 3\n0 3\n";
    const std::string inner = "2 1\n8 1\n8 2\n2 2\n";
    struct Row {
        const char *name;
        std::string plain;
        std::string withMaterials;
    };
    const Row rows[] = {
        {"inclusion", outer,
         "# material a E=3 nu=0\n" + outer + "\n# material b E=5 nu=0\n" + inner},
        {"hole", outer + "\n" + inner,
         "# material a E=3 nu=0\n" + outer + "\n# material a E=3 nu=0\n" + inner},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome without = run({"--format", "csv", "--mesh", "off"}, row.plain);
        const Outcome with = run({"--format", "csv"}, row.withMaterials);
        ASSERT_EQ(with.status, 0) << with.err;
        EXPECT_EQ(with.out.substr(0, with.out.find("E_ref")), without.out);
        EXPECT_NE(with.out.find("\nEIy,"), std::string::npos);
    }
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
        {"holeThatIsMaterial",
         "0 0\n9 0\n0 9\n\n1 1\n2 1\n1 2\n\n# hole\n1.1 1.1\n1.5 1.1\n1.1 1.5\n",
         "n-eck-werte: <stdin>:10: ring 3 is marked as a hole but is material by its nesting\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = run({}, row.text);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, row.message);
    }
}

std::string drawing(const std::string &entities)
{
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string circle(const char *layer, const char *r, const char *y = "0", const char *z = "0")
{
    return std::string("0\nCIRCLE\n8\n") + layer + "\n10\n" + y + "\n20\n" + z + "\n40\n" + r +
           "\n";
}

std::string box(const char *layer, int y0, int z0, int y1, int z1)
{
    std::string text = std::string("0\nLWPOLYLINE\n8\n") + layer + "\n90\n4\n70\n1\n";
    for (const auto &[y, z] : {std::pair{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}})
        text += "10\n" + std::to_string(y) + "\n20\n" + std::to_string(z) + "\n";
    return text;
}

// A tube of steel (E = 200, fy = 2), radius 2, filled with concrete (E = 20, fy = 1) up to its
// inner radius 1.5, the two circles on layers of their own. The circles are exact, so
// EIy = Es Is + Ec Ic = 200 pi (2^4 - 1.5^4) / 4 + 20 pi 1.5^4 / 4 = pi / 4 * 2288.75,
// EA = pi (200 * 1.75 + 20 * 2.25) = 395 pi, N_pl = pi (2 * 1.75 + 1 * 2.25) = 5.75 pi.
TEST(WerteMaterials, FilledTubeFromADrawing)
{
    const double pi = std::acos(-1.0);
    const Outcome outcome = run({"--format", "csv", "--material", "STAHL=steel,E=200,nu=0.3,fy=2",
                                 "--material", "BETON=concrete,E=20,nu=0.2,fy=1", "-"},
                                drawing(circle("STAHL", "2") + circle("BETON", "1.5")));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NEAR(valueOf(outcome.out, "EIy"), pi / 4 * 2288.75, 1e-12 * 2000);
    EXPECT_NEAR(valueOf(outcome.out, "EA"), 395 * pi, 1e-12 * 1000);
    EXPECT_NEAR(valueOf(outcome.out, "N_pl"), 5.75 * pi, 1e-12 * 20);
    EXPECT_NEAR(valueOf(outcome.out, "material_2_A"), 2.25 * pi, 1e-13 * 10);
    // The outline as a whole: the full circle of radius 2.
    EXPECT_NEAR(valueOf(outcome.out, "A"), 4 * pi, 1e-13 * 10);
}

TEST(WerteMaterials, LayersOfDifferentMaterialsMayTouch)
{
    // A slab on a beam, sharing the beam's upper edge.
    const std::string slabOnBeam = drawing(box("BEAM", 0, 0, 2, 10) + box("SLAB", -4, 10, 6, 12));
    struct Row {
        const char *name;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const std::string kLayers = "n-eck-werte: <stdin>: note: the drawing has the layers 'BEAM', "
                                "'SLAB'; --layer NAME takes one alone\n";
    const std::string kTouch = "n-eck-werte: <stdin>: the outlines cross or touch at (2, 10): "
                               "LWPOLYLINE (no handle) on layer 'BEAM' and LWPOLYLINE (no "
                               "handle) on layer 'SLAB'\n" +
                               kLayers;
    const Row rows[] = {
        {"twoMaterials",
         {"--material", "BEAM=steel,E=10,nu=0.3", "--material", "SLAB=concrete,E=1,nu=0.2", "-"},
         0,
         ""},
        {"noMaterials", {"-"}, 1, kTouch},
        {"oneMaterialForBoth",
         {"--material", "BEAM=steel,E=10,nu=0.3", "--material", "SLAB=steel,E=10,nu=0.3", "-"},
         1,
         kTouch},
        {"missingLayer",
         {"--material", "BEAM=steel,E=10,nu=0.3", "--material", "DECK=concrete,E=1,nu=0.2", "-"},
         1,
         "n-eck-werte: <stdin>: no outline on layer 'DECK' of --material\n" + kLayers},
    };
    // The slab sunk 1 into the beam.
    const Outcome sunk =
        run({"--material", "BEAM=steel,E=10,nu=0.3", "--material", "SLAB=concrete,E=1,nu=0.2", "-"},
            drawing(box("BEAM", 0, 0, 2, 10) + box("SLAB", -4, 9, 6, 12)));
    EXPECT_EQ(sunk.status, 1);
    EXPECT_EQ(sunk.err.substr(0, sunk.err.find('\n')),
              "n-eck-werte: <stdin>: the outlines of LWPOLYLINE (no handle) on layer 'BEAM' and "
              "LWPOLYLINE (no handle) on layer 'SLAB' of different materials cross at (2, 9)");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments = {"--format", "csv"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const Outcome outcome = run(arguments, slabOnBeam);
        EXPECT_EQ(outcome.status, row.status);
        EXPECT_EQ(outcome.err, row.err);
    }
    // The transformed section by hand: the slab of 10 by 2 counts a tenth, as 1 by 2 at z = 11,
    // beside the beam's 2 by 10 at z = 5: A_i = 22, zs = (20 * 5 + 2 * 11) / 22 = 61 / 11.
    const Outcome outcome = run({"--format", "csv", "--material", "BEAM=steel,E=10,nu=0.3",
                                 "--material", "SLAB=concrete,E=1,nu=0.2", "-"},
                                slabOnBeam);
    EXPECT_DOUBLE_EQ(valueOf(outcome.out, "A_i"), 22);
    EXPECT_DOUBLE_EQ(valueOf(outcome.out, "zs_E"), 61.0 / 11);
}

// A steel box (E = 10) under a concrete slab (E = 1) 20 by 2 on its top edge, its inner
// outline on the steel's own layer: a hole, 8 by 8, so the steel is 100 - 64 = 36 and
// EA = 10 * 36 + 1 * 40 = 400. An outline of no layer's material in that hole is material
// again, steel as around the hole: 36 more, EA = 760.
TEST(WerteMaterials, AnOutlineInsideOneOfItsOwnMaterialIsAHole)
{
    const std::vector<std::string> materials = {"--format",   "csv",
                                                "--material", "STEEL=steel,E=10,nu=0.3",
                                                "--material", "SLAB=concrete,E=1,nu=0.2",
                                                "-"};
    const std::string boxAndSlab = box("STEEL", 0, 0, 10, 10) + box("SLAB", -5, 10, 15, 12);
    struct Row {
        const char *name;
        std::string entities;
        double EA, steel, A;
    };
    const Row rows[] = {
        {"hole", boxAndSlab + box("STEEL", 1, 1, 9, 9), 400, 36, 76},
        {"islandInTheHole", boxAndSlab + box("STEEL", 1, 1, 9, 9) + box("0", 2, 2, 8, 8), 760, 72,
         112},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = run(materials, drawing(row.entities));
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_DOUBLE_EQ(valueOf(outcome.out, "EA"), row.EA);
        EXPECT_DOUBLE_EQ(valueOf(outcome.out, "material_1_A"), row.steel);
        EXPECT_DOUBLE_EQ(valueOf(outcome.out, "A"), row.A);
    }
    // A hole that touches the outline it lies in is refused as for one material.
    const Outcome touching = run(materials, drawing(boxAndSlab + box("STEEL", 1, 0, 9, 9)));
    EXPECT_EQ(touching.status, 1);
    EXPECT_EQ(touching.out, "");
    EXPECT_EQ(touching.err.substr(0, touching.err.find('\n')),
              "n-eck-werte: <stdin>: the outlines cross or touch at (1, 0): LWPOLYLINE (no "
              "handle) on layer 'STEEL' and LWPOLYLINE (no handle) on layer 'STEEL'");
}

} // namespace

// The stress picture of the filled tube from its drawing, far from the origin (the finite
// elements work about the middle of the drawing): the boundary between the materials is the
// concrete's circle, an inclusion in the steel, its points as far from the outer ring's middle
// as the inner circle is, 1.5 / 2 of the outer ring's reach.
TEST(WerteMaterials, StressPictureOfADrawingDrawsTheInclusion)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / "werte_materials_tube_sigma.svg";
    const Outcome outcome = run(
        {"--material", "STAHL=steel,E=200,nu=0.3", "--material", "BETON=concrete,E=20,nu=0.2",
         "--forces", "My=5", "--stress-svg", "sigma", path.string(), "-"},
        drawing(circle("STAHL", "2", "3000", "-1200") + circle("BETON", "1.5", "3000", "-1200")),
        true);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream svg;
    svg << in.rdbuf();
    in.close();
    fs::remove(path);
    const auto elements = picture_elements::elementsOf(svg.str());
    const auto section = picture_elements::oneOfClass(elements, "section");
    const auto boundary = picture_elements::oneOfClass(elements, "material-boundary");
    // The section path's first ring is the outer circle: its reach from its middle.
    const auto outer = section.at("d");
    double yMin = INFINITY, yMax = -INFINITY, zMiddle = 0;
    std::size_t corners = 0;
    std::istringstream words(outer.substr(0, outer.find(" M ")));
    for (std::string word; words >> word;) {
        if (word == "M" || word == "L" || word == "Z")
            continue;
        const double y = std::stod(word), z = std::stod(word.substr(word.find(',') + 1));
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
        zMiddle += z;
        ++corners;
    }
    ASSERT_GT(corners, 8u);
    const double yMiddle = (yMin + yMax) / 2, reach = (yMax - yMin) / 2;
    zMiddle /= static_cast<double>(corners);
    const auto segments = picture_elements::loopsOf(boundary.at("d"));
    ASSERT_GT(segments.size(), 8u);
    for (const auto &segment : segments) {
        for (const Corner &c : segment)
            EXPECT_NEAR(std::hypot(c.y - yMiddle, c.z - zMiddle) / reach, 0.75, 1e-3);
    }
    const auto names = picture_elements::ofClass(elements, "material-name");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, "steel");
    EXPECT_EQ(names[1].text, "concrete");
}
