// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/report.h"

#include "section/elastic/section_values.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <sstream>
#include <string>

namespace
{

// Values chosen for their texts: every form of number, each quantity different.
SectionValues handMade()
{
    // The numbers need not fit one another, since the reports only print them. rings and holes
    // keep their defaults, which the reports show as 1 and 0.
    SectionValues v;
    v.corners = 4;
    v.counterClockwise = false;
    v.A = 8;
    v.ys = 1.5;
    v.zs = -2.25;
    v.Iy = 1234.5;
    v.Iz = 0.001;
    v.Iyz = -3;
    v.Ieta = 1234.75;
    v.Izeta = 2e-6;
    v.alpha = -30.25;
    v.iy = 12.5;
    v.iz = 0.5;
    v.ieta = 12.75;
    // Tells the formats apart: the text writes 0,0005, while csv and json write 5e-04.
    v.izeta = 0.0005;
    v.WyTop = 100;
    v.WyBottom = 200.5;
    v.WzRight = 3e20;
    v.WzLeft = 4;
    v.Iy0 = 50000;
    v.Iz0 = 6;
    v.Iyz0 = -7;
    v.perimeter = 16.5;
    v.plastic.yPl = 1.25;
    v.plastic.zPl = -2;
    v.plastic.Wy = 1500;
    v.plastic.Wz = 0.0015;
    // The shape factors are set, not divided: Wz / WzLeft would be 0.0015 / 4 = 0.000375, but the
    // reports must show the stored 0.375.
    v.plastic.shapeYTop = 15;
    v.plastic.shapeYBottom = 7.5;
    v.plastic.shapeZRight = 5e-24;
    v.plastic.shapeZLeft = 0.375;
    v.plastic.etaPl = -0.5;
    v.plastic.zetaPl = 0.125;
    v.plastic.Weta = 1501;
    v.plastic.Wzeta = 0.002;
    return v;
}

// The accurate value comes before the plain one, and only the plain one is printed in the check
// part. 742.671875 is a whole number of 64ths, so its text is exact. The digits lost are given
// here, not computed from the two values.
const std::vector<CheckRow> kCheck{{"A", "A", 8, 8, 0}, {"Iy", "Iy", 1234.5, 742.671875, 14.7}};

// The units digits share one column. A number without a separator keeps its last whole digit
// there, and an exponent runs on to the right, so the 2 of 2e-06 stands under the 8 of the area.
// The names are padded by characters and not by bytes: the Greek letters take two bytes each in
// UTF-8, yet their equals signs line up with the others.
TEST(TextReport, AlignsOnTheDecimalSeparator)
{
    EXPECT_EQ(
        textReport(handMade(), {}, ','),
        "4 corners, clockwise\n"
        "\n"
        "A         =     8       area, positive for either direction of the corners\n"
        "ys        =     1,5     centroid, y\n"
        "zs        =    -2,25    centroid, z\n"
        "Iy        =  1234,5     \u222b (z - zs)\u00b2 dA, about the centroid's axis "
        "parallel to y\n"
        "Iz        =     0,001   \u222b (y - ys)\u00b2 dA, about the centroid's axis "
        "parallel to z\n"
        "Iyz       =    -3       \u222b (y - ys)(z - zs) dA\n"
        "I\u03b7        =  1234,75    larger principal moment\n"
        "I\u03b6        =     2e-06   smaller principal moment\n"
        "\u03b1         =   -30,25    degrees from the y axis to the \u03b7 axis, "
        "counter-clockwise\n"
        "iy        =    12,5     radius of gyration, \u221a(Iy / A)\n"
        "iz        =     0,5     radius of gyration, \u221a(Iz / A)\n"
        "i\u03b7        =    12,75    radius of gyration, \u221a(I\u03b7 / A)\n"
        "i\u03b6        =     0,0005  radius of gyration, \u221a(I\u03b6 / A)\n"
        "Wy,top    =   100       section modulus, Iy / (zmax - zs)\n"
        "Wy,bottom =   200,5     section modulus, Iy / (zs - zmin)\n"
        "Wz,right  =     3e+20   section modulus, Iz / (ymax - ys)\n"
        "Wz,left   =     4       section modulus, Iz / (ys - ymin)\n"
        "Iy0       = 50000       \u222b z\u00b2 dA, about the y axis\n"
        "Iz0       =     6       \u222b y\u00b2 dA, about the z axis\n"
        "Iyz0      =    -7       \u222b y z dA, about the origin\n"
        "U         =    16,5     perimeter, the length of all rings\n"
        "ypl       =     1,25    plastic neutral axis parallel to z, y = ypl, halves A\n"
        "zpl       =    -2       plastic neutral axis parallel to y, z = zpl, halves A\n"
        "Wpl,y     =  1500       plastic section modulus, \u222b |z - zpl| dA\n"
        "Wpl,z     =     0,0015  plastic section modulus, \u222b |y - ypl| dA\n"
        "ky,top    =    15       shape factor, Wpl,y / Wy,top\n"
        "ky,bottom =     7,5     shape factor, Wpl,y / Wy,bottom\n"
        "kz,right  =     5e-24   shape factor, Wpl,z / Wz,right\n"
        "kz,left   =     0,375   shape factor, Wpl,z / Wz,left\n"
        "\u03b7pl       =    -0,5     plastic neutral axis parallel to \u03b6, \u03b7 = "
        "\u03b7pl from the centroid\n"
        "\u03b6pl       =     0,125   plastic neutral axis parallel to \u03b7, \u03b6 = "
        "\u03b6pl from the centroid\n"
        "Wpl,\u03b7     =  1501       plastic section modulus, \u222b |\u03b6 - \u03b6pl| dA\n"
        "Wpl,\u03b6     =     0,002   plastic section modulus, \u222b |\u03b7 - \u03b7pl| "
        "dA\n");
}

TEST(TextReport, NamesTheRingsAndHoles)
{
    // Only the heading is under test, so the counts are changed without adding corners: it still
    // says 4 corners, though there are 3 rings.
    SectionValues values = handMade();
    values.rings = 3;
    values.holes = 2;
    // rfind from position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this heading. The \"A \" at its end shows that the table follows after one empty
    // line.
    EXPECT_EQ(textReport(values, {}, '.')
                  .rfind("4 corners in 3 rings, 2 of them holes; the first "
                         "clockwise\n\nA ",
                         0),
              0u);
    // One hole takes the singular, \"a hole\" in place of \"holes\".
    values.holes = 1;
    EXPECT_EQ(textReport(values, {}, '.')
                  .rfind("4 corners in 3 rings, 1 of them a hole; the "
                         "first clockwise\n\nA ",
                         0),
              0u);
}

TEST(TextReport, AddsThePlainComputationWhenChecked)
{
    const std::string text = textReport(handMade(), kCheck, '.');
    // This block is aligned on its own: its widest whole part is 742, so the 8 moves to the column
    // of the 2 and not to that of the table above. The digits lost always show one decimal, 0.0
    // included.
    const std::string tail = "\nthe same in plain doubles about the origin:\n"
                             "A         =   8          0.0 digits lost\n"
                             "Iy        = 742.671875  14.7 digits lost\n";
    // The subtraction below is unsigned; a text shorter than the tail would wrap it round and make
    // substr throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The accurate Iy must stay in the main table beside the plain one at the end.
    EXPECT_NE(text.find("Iy        =  1234.5     "), std::string::npos);
}

// The decimal separator is a point here and cannot be chosen, as the comma parts the fields.
// Numbers take the shorter form, so 0.0005 becomes 5e-04, while 0.001 is no longer than 1e-03 and
// stays as it is. The check adds two lines per row, with the row's key behind plain_ and
// digits_lost_.
TEST(CsvReport, OneQuantityPerLine)
{
    EXPECT_EQ(csvReport(handMade(), kCheck), "quantity,value\n"
                                             "corners,4\n"
                                             "rings,1\n"
                                             "holes,0\n"
                                             "orientation,clockwise\n"
                                             "A,8\n"
                                             "ys,1.5\n"
                                             "zs,-2.25\n"
                                             "Iy,1234.5\n"
                                             "Iz,0.001\n"
                                             "Iyz,-3\n"
                                             "I_eta,1234.75\n"
                                             "I_zeta,2e-06\n"
                                             "alpha,-30.25\n"
                                             "i_y,12.5\n"
                                             "i_z,0.5\n"
                                             "i_eta,12.75\n"
                                             "i_zeta,5e-04\n"
                                             "W_y_top,100\n"
                                             "W_y_bottom,200.5\n"
                                             "W_z_right,3e+20\n"
                                             "W_z_left,4\n"
                                             "Iy_0,50000\n"
                                             "Iz_0,6\n"
                                             "Iyz_0,-7\n"
                                             "perimeter,16.5\n"
                                             "y_pl,1.25\n"
                                             "z_pl,-2\n"
                                             "W_pl_y,1500\n"
                                             "W_pl_z,0.0015\n"
                                             "shape_factor_y_top,15\n"
                                             "shape_factor_y_bottom,7.5\n"
                                             "shape_factor_z_right,5e-24\n"
                                             "shape_factor_z_left,0.375\n"
                                             "eta_pl,-0.5\n"
                                             "zeta_pl,0.125\n"
                                             "W_pl_eta,1501\n"
                                             "W_pl_zeta,0.002\n"
                                             "plain_A,8\n"
                                             "digits_lost_A,0.0\n"
                                             "plain_Iy,742.671875\n"
                                             "digits_lost_Iy,14.7\n");
}

// The keys and the texts of the numbers are those of the csv report, but the check is an object of
// its own, keyed by quantity. The whole text is compared, so the commas count as well: none may
// follow the last member of either object.
TEST(JsonReport, OneObject)
{
    EXPECT_EQ(jsonReport(handMade(), kCheck),
              "{\n"
              "  \"corners\": 4,\n"
              "  \"rings\": 1,\n"
              "  \"holes\": 0,\n"
              "  \"orientation\": \"clockwise\",\n"
              "  \"A\": 8,\n"
              "  \"ys\": 1.5,\n"
              "  \"zs\": -2.25,\n"
              "  \"Iy\": 1234.5,\n"
              "  \"Iz\": 0.001,\n"
              "  \"Iyz\": -3,\n"
              "  \"I_eta\": 1234.75,\n"
              "  \"I_zeta\": 2e-06,\n"
              "  \"alpha\": -30.25,\n"
              "  \"i_y\": 12.5,\n"
              "  \"i_z\": 0.5,\n"
              "  \"i_eta\": 12.75,\n"
              "  \"i_zeta\": 5e-04,\n"
              "  \"W_y_top\": 100,\n"
              "  \"W_y_bottom\": 200.5,\n"
              "  \"W_z_right\": 3e+20,\n"
              "  \"W_z_left\": 4,\n"
              "  \"Iy_0\": 50000,\n"
              "  \"Iz_0\": 6,\n"
              "  \"Iyz_0\": -7,\n"
              "  \"perimeter\": 16.5,\n"
              "  \"y_pl\": 1.25,\n"
              "  \"z_pl\": -2,\n"
              "  \"W_pl_y\": 1500,\n"
              "  \"W_pl_z\": 0.0015,\n"
              "  \"shape_factor_y_top\": 15,\n"
              "  \"shape_factor_y_bottom\": 7.5,\n"
              "  \"shape_factor_z_right\": 5e-24,\n"
              "  \"shape_factor_z_left\": 0.375,\n"
              "  \"eta_pl\": -0.5,\n"
              "  \"zeta_pl\": 0.125,\n"
              "  \"W_pl_eta\": 1501,\n"
              "  \"W_pl_zeta\": 0.002,\n"
              "  \"check\": {\n"
              "    \"A\": {\"plain\": 8, \"digits_lost\": 0.0},\n"
              "    \"Iy\": {\"plain\": 742.671875, \"digits_lost\": 14.7}\n"
              "  }\n"
              "}\n");
}

TEST(JsonReport, LeavesOutTheCheckWhenNotAsked)
{
    const std::string json = jsonReport(handMade(), {});
    // Searches the whole text, so no other key may contain this word either.
    EXPECT_EQ(json.find("check"), std::string::npos);
    // With no check behind it, W_pl_zeta is the last member and must lose its comma.
    const std::string end = "  \"W_pl_zeta\": 0.002\n}\n";
    EXPECT_EQ(json.substr(json.size() - end.size()), end);
}

// Each field has a value of its own, so two that are swapped in a report show up. The number of
// parts keeps its default, for which the reports add no line about parts.
torsion::Result handMadeTorsion()
{
    torsion::Result t;
    t.I_T = 12.5;
    t.I_w = 3e9;
    t.y_M = -0.25;
    t.z_M = 1.75;
    t.A_s_y = 0.5;
    t.A_s_z = 6.125;
    t.elements = 1234;
    t.meshSize = 0.0625;
    t.estimatedError = 2e-5;
    t.I_w_error = 3e-5;
    t.y_M_error = 4e-9;
    t.z_M_error = 5e-9;
    t.A_s_y_error = 6e-5;
    t.A_s_z_error = 7e-5;
    return t;
}

// The finite-element values come after the others, under their own keys in csv and json and
// in a column of their own in the text.
TEST(Reports, CarryTheTorsionValuesWhenGiven)
{
    // Passed by address, since the torsion values are optional and a null pointer stands for none.
    const torsion::Result t = handMadeTorsion();
    const std::string csv = csvReport(handMade(), {}, &t);
    // The pattern starts with the last section value, which proves that the block follows it
    // directly. estimatedError appears as I_T_error, in line with the names of the other errors.
    EXPECT_NE(csv.find("\nW_pl_zeta,0.002\nI_T,12.5\nI_w,3e+09\ny_M,-0.25\nz_M,1.75\n"
                       "A_s_y,0.5\nA_s_z,6.125\nmesh_elements,1234\nmesh_size,0.0625\n"
                       "I_T_error,2e-05\nI_w_error,3e-05\ny_M_error,4e-09\nz_M_error,5e-09\n"
                       "A_s_y_error,6e-05\nA_s_z_error,7e-05\n"),
              std::string::npos)
        << csv;
    const std::string json = jsonReport(handMade(), {}, &t);
    // W_pl_zeta now needs a comma, as it is no longer the last member; the last error closes the
    // object without one.
    const std::string end = "  \"W_pl_zeta\": 0.002,\n  \"I_T\": 12.5,\n  \"I_w\": 3e+09,\n"
                            "  \"y_M\": -0.25,\n  \"z_M\": 1.75,\n  \"A_s_y\": 0.5,\n"
                            "  \"A_s_z\": 6.125,\n  \"mesh_elements\": 1234,\n"
                            "  \"mesh_size\": 0.0625,\n  \"I_T_error\": 2e-05,\n"
                            "  \"I_w_error\": 3e-05,\n  \"y_M_error\": 4e-09,\n"
                            "  \"z_M_error\": 5e-09,\n  \"A_s_y_error\": 6e-05,\n"
                            "  \"A_s_z_error\": 7e-05\n}\n";
    ASSERT_GE(json.size(), end.size());
    EXPECT_EQ(json.substr(json.size() - end.size()), end);
    const std::string text = textReport(handMade(), {}, ',', &t);
    // 3e9 is written out in full here, though csv has 3e+09. Its ten digits set the width of this
    // block, so the 12,5 stands further right than the numbers of the first table, which keep
    // their own column.
    EXPECT_NE(text.find("\nby finite elements, with \u03bd = 0:\n"
                        "IT        =         12,5      torsion constant (Saint-Venant)\n"
                        "I\u03c9        = 3000000000        warping constant,"),
              std::string::npos)
        << text;
    // A count is aligned like any other number, its last digit above the units of the rest.
    EXPECT_NE(text.find("elements  =       1234        quadratic triangles of the mesh\n"),
              std::string::npos)
        << text;
    // The longest fraction of the block: 7e-5 is written with five decimals and the chosen
    // separator, not as 7e-05.
    EXPECT_NE(text.find("\u03b4As,z     =          0,00007  estimated relative error of As,z\n"),
              std::string::npos)
        << text;
    // Leaving the argument out and passing null must give the same text, without a heading for the
    // finite elements.
    EXPECT_EQ(textReport(handMade(), {}, ','), textReport(handMade(), {}, ',', nullptr));

    // A section in separate parts says so, in the heading and under a key of its own.
    torsion::Result parts = t;
    // Changes a copy, because the unchanged result is needed once more at the end.
    parts.parts = 2;
    EXPECT_NE(textReport(handMade(), {}, ',', &parts)
                  .find("\nby finite elements, with \u03bd = 0, for 2 separate parts turning "
                        "together, each warping and bending on its own:\n"),
              std::string::npos);
    // The number of parts comes after all the errors, so the order of the other lines stays the
    // same with or without it.
    EXPECT_NE(csvReport(handMade(), {}, &parts).find("\nA_s_z_error,7e-05\nmesh_parts,2\n"),
              std::string::npos);
    // For the unchanged result the key is left out altogether, not written with a count of one.
    EXPECT_EQ(csvReport(handMade(), {}, &t).find("mesh_parts"), std::string::npos);
}

// The machine-readable numbers of a computed section read back as the very same doubles.
TEST(CsvReport, NumbersReadBackExactly)
{
    // Most of these decimals have no exact double, so the results carry long fractions that a
    // report with too few digits would not bring back.
    const SectionValues v =
        sectionValues({{0.1, 0.2}, {7.3, 0.25}, {6.1, 3.3}, {2.2, 1.05}, {0.4, 2.9}});
    std::istringstream csv(csvReport(v, {}));
    std::map<std::string, double> read;
    std::string line;
    // Drops the header, which has a comma but no number.
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        const auto comma = line.find(',');
        const std::string key = line.substr(0, comma);
        const std::string value = line.substr(comma + 1);
        double number = 0;
        // Keeps a value only if the parser used all of it. The orientation is a word, so parsing
        // stops at its first letter and the line is left out. from_chars ignores the locale and
        // expects a point, as the csv writes it.
        if (std::from_chars(value.data(), value.data() + value.size(), number).ptr ==
            value.data() + value.size())
            read[key] = number;
    }
    const auto rows = reportRows(v);
    // Has to come before the lookups below, since operator[] adds a missing key with the value 0.
    // A lost \"holes\" line would then pass as 0; the size gives it away, as it does a key that
    // occurs twice.
    EXPECT_EQ(read.size(), rows.size() + 3); // and the counts of corners, rings and holes
    EXPECT_EQ(read["corners"], 5);
    EXPECT_EQ(read["rings"], 1);
    EXPECT_EQ(read["holes"], 0);
    // Compares for equality without a tolerance: a single wrong last bit in the text fails the
    // test.
    for (const auto &row : rows)
        EXPECT_EQ(read[row.key], row.value) << row.key;
}

} // namespace
