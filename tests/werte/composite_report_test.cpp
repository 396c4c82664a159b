// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_report.h"

#include "section/elastic/composite_values.h"
#include "section/report/report.h"
#include "section/text/value_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// A steel strip under an aluminium one, the aluminium with a name that csv and json must
// quote.
struct Strip {
    // Eight corners make two rings of four, split at index 4 by `starts`. The lower ring spans z =
    // 0 to 2 and the upper one z = 2 to 5; the edge at z = 2 is listed in both, so each ring is
    // closed on its own.
    std::vector<Corner> corners{{0, 0}, {10, 0}, {10, 2}, {0, 2}, {0, 2}, {10, 2}, {10, 5}, {0, 5}};
    std::vector<std::size_t> starts{0, 4};
    RingMaterials materials;
    SectionValues plain;
    CompositeValues composite;
    Strip()
    {
        // The second ring clockwise, as drawn from its lower left corner the other way.
        std::swap(corners[5], corners[7]);
        // The position in this list is the material's index, which `inside` refers to and which
        // the reports number from 1.
        materials.materials = {{"steel", 210000, 0.3, {}}, {"AlMg3, \"soft\"", 70000, 0.33, {}}};
        // One entry per ring: ring 0 takes material 0, ring 1 material 1.
        materials.inside = {0, 1};
        // Neither ring lies within the other, so neither replaces any of the other's area.
        materials.parent = {RingMaterials::kOutside, RingMaterials::kOutside};
        // `Rings` is a view of the two vectors, so the corner swap has to come before the values
        // are computed from it.
        const Rings rings(corners, starts);
        plain = sectionValues(rings, {false, false});
        // Steel is the reference: its area of 20 counts in full and the aluminium's 30 by 70000 /
        // 210000, a third, so Ai is about 30 where the real area is 50.
        composite = compositeValues(rings, materials, 210000);
    }
};

// Every number of the block, by the key csv gives it (json the same inside "composite").
std::map<std::string, double> expectedNumbers(const CompositeValues &c)
{
    std::map<std::string, double> keys = {
        {"E_ref", c.referenceE}, {"EA", c.EA},         {"ys_E", c.ys},      {"zs_E", c.zs},
        {"EIy", c.EIy},          {"EIz", c.EIz},       {"EIyz", c.EIyz},    {"EIeta", c.EIeta},
        {"EIzeta", c.EIzeta},    {"alpha_E", c.alpha}, {"A_i", c.Ai},       {"Iy_i", c.Iyi},
        {"Iz_i", c.Izi},         {"Iyz_i", c.Iyzi},    {"Ieta_i", c.Ietai}, {"Izeta_i", c.Izetai},
    };
    return keys;
}

// E comes in separately because the callers take it from the material list. Where just the number
// of keys matters, 0 will do.
std::map<std::string, double> partNumbers(const MaterialPart &p, double E)
{
    return {{"E", E},
            {"A", p.A},
            {"share_EA", p.shareEA},
            {"share_EIy", p.shareEIy},
            {"share_EIz", p.shareEIz},
            {"share_EIeta", p.shareEIeta},
            {"share_EIzeta", p.shareEIzeta},
            {"Wy_top", p.WyTop},
            {"Wy_bottom", p.WyBottom},
            {"Wz_right", p.WzRight},
            {"Wz_left", p.WzLeft},
            {"Weta", p.Weta},
            {"Wzeta", p.Wzeta}};
}

TEST(CompositeReport, CsvNumbersReadBackExactly)
{
    const Strip s;
    const std::string plain = csvReport(s.plain, {});
    const std::string csv = withComposite(plain, ReportFormat::Csv, s.composite, s.materials, '.');
    // Fatal on failure, since the next step cuts the block off at the length of the plain report
    // and needs that report unchanged in front.
    ASSERT_EQ(csv.substr(0, plain.size()), plain);
    std::istringstream lines(csv.substr(plain.size()));
    std::map<std::string, std::string> read;
    std::string line;
    while (std::getline(lines, line)) {
        // Split at the first comma: keys contain none, while the quoted aluminium name does and
        // must stay whole in the value.
        const auto comma = line.find(',');
        ASSERT_NE(comma, std::string::npos) << line;
        // `emplace` refuses a key already there, so a key written twice fails here instead of
        // vanishing in the map.
        EXPECT_TRUE(read.emplace(line.substr(0, comma), line.substr(comma + 1)).second) << line;
    }
    // A missing key gives an empty text, on which `from_chars` reports an error. Requiring `end`
    // at the end of the text also rejects a number followed by anything else, such as a decimal
    // comma.
    auto number = [&](const std::string &key) {
        const std::string &text = read[key];
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << key << text;
        return value;
    };
    // Compared without tolerance: the csv must carry enough digits, up to 17 significant ones, to
    // give back the same double.
    for (const auto &[key, value] : expectedNumbers(s.composite))
        EXPECT_EQ(number(key), value) << key;
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string prefix = "material_" + std::to_string(k + 1) + '_';
        const MaterialPart &p = s.composite.parts[k];
        for (const auto &[key, value] : partNumbers(p, s.materials.materials[k].E))
            EXPECT_EQ(number(prefix + key), value) << prefix + key;
        // Ring numbers count from 1 too, and here ring k belongs to material k.
        EXPECT_EQ(read[prefix + "rings"], std::to_string(k + 1));
    }
    EXPECT_EQ(read["material_1_name"], "steel");
    // The comma forces quotes round the field, and each quote inside it is doubled.
    EXPECT_EQ(read["material_2_name"], "\"AlMg3, \"\"soft\"\"\"");
    // Nothing but the keys above.
    EXPECT_EQ(read.size(), expectedNumbers(s.composite).size() +
                               2 * (partNumbers(s.composite.parts[0], 0).size() + 2));
}

QString key(const std::string &text)
{
    return QString::fromStdString(text);
}

TEST(CompositeReport, JsonObjectInsideTheReport)
{
    const Strip s;
    const std::string json =
        withComposite(jsonReport(s.plain, {}), ReportFormat::Json, s.composite, s.materials, '.');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    // Stops here on a parse error, which an unescaped quote in the aluminium's name would cause.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << json;
    const QJsonObject report = document.object();
    // The section's own values stay where they were.
    EXPECT_EQ(report["A"].toDouble(), s.plain.A);
    const QJsonObject composite = report["composite"].toObject();
    for (const auto &[name, value] : expectedNumbers(s.composite))
        EXPECT_EQ(composite[key(name)].toDouble(), value) << name;
    const QJsonArray materials = composite["materials"].toArray();
    // Fatal, because the loop uses the array's index for `parts` and the material list as well.
    ASSERT_EQ(materials.size(), 2);
    for (qsizetype k = 0; k < materials.size(); ++k) {
        const QJsonObject m = materials[k].toObject();
        const auto index = static_cast<std::size_t>(k);
        EXPECT_EQ(m["name"].toString().toStdString(), s.materials.materials[index].name);
        // The rings are an array of numbers counted from 1, [1] for the steel and [2] for the
        // aluminium.
        EXPECT_EQ(m["rings"].toArray(), QJsonArray{k + 1});
        for (const auto &[name, value] :
             partNumbers(s.composite.parts[index], s.materials.materials[index].E))
            EXPECT_EQ(m[key(name)].toDouble(), value) << name;
    }
}

TEST(CompositeReport, TextNamesEachMaterialWithItsRings)
{
    const Strip s;
    const std::string plain = textReport(s.plain, {}, ',');
    const std::string text =
        withComposite(plain, ReportFormat::Text, s.composite, s.materials, ',');
    const std::string block = text.substr(plain.size());
    // The leading line break in the pattern demands that the heading starts a line of its own.
    EXPECT_NE(block.find("\nmaterial 1 'steel', ring 1:\n"), std::string::npos) << block;
    EXPECT_NE(block.find("\nmaterial 2 'AlMg3, \"soft\"', ring 2:\n"), std::string::npos) << block;
    // The German decimal comma, and every "=" of a block in one column.
    EXPECT_NE(block.find(readableText(s.composite.zs, ',')), std::string::npos) << block;
    std::istringstream lines(block);
    std::string line;
    // `npos` stands for no column known yet; the next line with an equals sign sets it.
    std::size_t column = std::string::npos;
    bool material = false;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match at the start of the line only.
        if (line.rfind("material ", 0) == 0) {
            material = true;
            // Each material's lines may align at a column of their own, so the comparison starts
            // afresh.
            column = std::string::npos;
        }
        const std::size_t equals = line.find(" = ");
        if (equals == std::string::npos)
            continue;
        // Symbols with Greek letters are padded by columns, not bytes.
        const std::size_t shown =
            equals - static_cast<std::size_t>(std::count_if(
                         line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals),
                         [](unsigned char c) { return (c & 0xC0) == 0x80; }));
        // An eta is the two bytes CE B7 in UTF-8, of which B7 is a continuation byte: "η = " has
        // its equals at byte 2 but column 1, like "y = ".
        if (column == std::string::npos)
            column = shown;
        EXPECT_EQ(shown, column) << line;
    }
    // Without a heading seen, the loop would have checked no material's lines.
    EXPECT_TRUE(material);
}

} // namespace
