// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_fem_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace
{

// The csv lines after the report as key → value text.
std::map<std::string, std::string> csvLines(const std::string &text)
{
    std::map<std::string, std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The line is split at its first comma, so a value keeps any later commas; a line without
        // one is skipped, and a repeated key keeps its last value.
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos)
            lines[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return lines;
}

// Values such as 1/3, 7/9 and 0.1 + 0.2 need up to 17 significant digits to survive the trip
// through text: 0.1 + 0.2 is 0.30000000000000004, and a report rounding it to 0.3 would read back
// as another double.
torsion::CompositeResult femValues()
{
    torsion::CompositeResult v;
    v.GI_T = 1.0 / 3;
    v.EI_w = 2.5e12;
    v.y_M = -0.1;
    v.z_M = 7.0 / 9;
    v.GA_s_y = 123456.789;
    v.GA_s_z = 0.1 + 0.2;
    v.GI_T_error = 3e-5;
    v.elements = 4096;
    v.meshSize = 0.0625;
    return v;
}

stress::CompositeStress stressValues()
{
    stress::CompositeStress s;
    s.strain = {1, 2, 1e-4 / 3, -2e-6, 5e-7};
    // The leading 1 picks the second name of the material list the stresses are reported with. The
    // 3 is the corner of the minimum -12.5 and fills no other slot of the entry, so a mixed-up
    // corner shows.
    s.materials.push_back({1, {-12.5, 0, 0, 3}, {1.0 / 7, 4, 5, 6}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    return s;
}

} // namespace

// Every number is read back from csv and json to the bit, under its documented key.
TEST(CompositeFemReportTest, CsvAndJsonNumbersReadBackExactly)
{
    const torsion::CompositeResult v = femValues();
    const std::map<std::string, std::string> csv =
        csvLines(withCompositeFem("", ReportFormat::Csv, v, '.'));
    const std::pair<const char *, double> keys[] = {
        {"GIT", v.GI_T},
        {"EIw", v.EI_w},
        {"yM", v.y_M},
        {"zM", v.z_M},
        {"GAs_y", v.GA_s_y},
        {"GAs_z", v.GA_s_z},
        {"GIT_error", v.GI_T_error},
        {"elements", 4096},
        {"mesh_size", v.meshSize},
    };
    const std::string json = withCompositeFem("{\n  \"A\": 1\n}", ReportFormat::Json, v, '.');
    EXPECT_NE(json.find("\"composite_fem\": {"), std::string::npos) << json;
    EXPECT_EQ(json.substr(json.size() - 2), "\n}");
    for (const auto &[key, value] : keys) {
        SCOPED_TRACE(key);
        ASSERT_EQ(csv.count(key), 1u);
        EXPECT_EQ(std::strtod(csv.at(key).c_str(), nullptr), value);
        // The closing quote in the pattern keeps GIT from matching GIT_error. The 4 in the offset
        // below skips the two quotes, the colon and the space, so for GIT the number starts 7
        // characters after the match; strtod stops at whatever follows the number.
        const std::size_t at = json.find(std::string("\"") + key + "\": ");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(std::strtod(json.c_str() + at + std::string(key).size() + 4, nullptr), value);
    }
}

TEST(CompositeFemReportTest, StressesNameEachMaterial)
{
    // The second name holds a comma and quotes, so the JSON string must carry the quotes escaped.
    const RingMaterials materials{{{"steel", 1, 0, {}}, {"beton, \"C30\"", 2, 0, {}}},
                                  {0, 1},
                                  {RingMaterials::kOutside, RingMaterials::kOutside}};
    const stress::CompositeStress s = stressValues();
    const std::map<std::string, std::string> csv =
        csvLines(withCompositeStresses("", ReportFormat::Csv, s, materials, '.'));
    EXPECT_EQ(std::strtod(csv.at("material_1_sigma_max").c_str(), nullptr), 1.0 / 7);
    EXPECT_EQ(csv.at("material_1_sigma_min_corner"), "3");
    EXPECT_EQ(std::strtod(csv.at("strain_centroid").c_str(), nullptr), 1e-4 / 3);
    const std::string json =
        withCompositeStresses("{\n  \"A\": 1\n}", ReportFormat::Json, s, materials, '.');
    EXPECT_NE(json.find("{\"name\": \"beton, \\\"C30\\\"\", \"sigma_min\": -12.5"),
              std::string::npos)
        << json;
    // Only this call passes a comma as separator, so -12.5 must appear as -12,5.
    const std::string text = withCompositeStresses("", ReportFormat::Text, s, materials, ',');
    EXPECT_NE(text.find("-12,5  at corner 3"), std::string::npos) << text;
}
