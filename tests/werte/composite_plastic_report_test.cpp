// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_plastic_report.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Every value different, so that a value under another's key shows.
CompositePlasticValues handMade()
{
    // Halves and quarters are exact in binary, so the expected texts are short and exact;
    // two-digit, one-digit and negative values together exercise the padding of the text block.
    CompositePlasticValues p;
    p.Npl = 20;
    p.yPl = 1.75;
    p.zPl = 2;
    p.MplY = 18;
    p.MplZ = 17.5;
    p.etaPl = -0.5;
    p.zetaPl = 0.25;
    p.MplEta = 19;
    p.MplZeta = 16.5;
    return p;
}

// The separator passed is a comma, yet the numbers keep their point, because the comma already
// divides key from value; the given report stays unchanged in front.
TEST(CompositePlasticReport, CsvLinesFollowTheReport)
{
    EXPECT_EQ(withCompositePlastic("corners,4\n", ReportFormat::Csv, handMade(), ','),
              "corners,4\n"
              "N_pl,20\n"
              "y_pl_f,1.75\n"
              "z_pl_f,2\n"
              "M_pl_y,18\n"
              "M_pl_z,17.5\n"
              "eta_pl_f,-0.5\n"
              "zeta_pl_f,0.25\n"
              "M_pl_eta,19\n"
              "M_pl_zeta,16.5\n");
}

// The new member goes before the report's last brace: the former last member gains a comma, and
// the newline after the brace stays. JSON numbers need a point, so the comma separator has no
// effect here either.
TEST(CompositePlasticReport, JsonObjectInsideTheReport)
{
    EXPECT_EQ(withCompositePlastic("{\n  \"corners\": 4\n}\n", ReportFormat::Json, handMade(), ','),
              "{\n"
              "  \"corners\": 4,\n"
              "  \"composite_plastic\": {\n"
              "    \"N_pl\": 20,\n"
              "    \"y_pl_f\": 1.75,\n"
              "    \"z_pl_f\": 2,\n"
              "    \"M_pl_y\": 18,\n"
              "    \"M_pl_z\": 17.5,\n"
              "    \"eta_pl_f\": -0.5,\n"
              "    \"zeta_pl_f\": 0.25,\n"
              "    \"M_pl_eta\": 19,\n"
              "    \"M_pl_zeta\": 16.5\n"
              "  }\n"
              "}\n");
}

// The numbers with the user's separator, aligned on it; Greek symbols take one column.
TEST(CompositePlasticReport, TextBlockAlignedOnTheSeparator)
{
    // Whole parts are right-aligned to two columns and fractions padded to the longest, so 20 is
    // followed by three blanks where 1,75 has its fraction, then by the two before the
    // description. Padding must count characters: a Greek letter is two bytes in UTF-8, so
    // counting bytes would leave its line one column short.
    EXPECT_EQ(withCompositePlastic("corners = 4\n", ReportFormat::Text, handMade(), ','),
              "corners = 4\n"
              "\n"
              "plastic values, each material at its yield stress fy:\n"
              "Npl   = 20     plastic normal force, \u222b fy dA\n"
              "ypl   =  1,75  plastic neutral axis parallel to z, y = ypl, halves Npl\n"
              "zpl   =  2     plastic neutral axis parallel to y, z = zpl, halves Npl\n"
              "Mpl,y = 18     plastic moment, \u222b fy |z - zpl| dA\n"
              "Mpl,z = 17,5   plastic moment, \u222b fy |y - ypl| dA\n"
              "\u03b7pl   = -0,5   plastic neutral axis parallel to \u03b6, \u03b7 = \u03b7pl from "
              "the elastic centroid\n"
              "\u03b6pl   =  0,25  plastic neutral axis parallel to \u03b7, \u03b6 = \u03b6pl from "
              "the elastic centroid\n"
              "Mpl,\u03b7 = 19     plastic moment, \u222b fy |\u03b6 - \u03b6pl| dA\n"
              "Mpl,\u03b6 = 16,5   plastic moment, \u222b fy |\u03b7 - \u03b7pl| dA\n");
}

} // namespace
