// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_report.h"

#include "section/report/machine_fields.h"
#include "section/report/text_columns.h"

#include "section/text/quoted_text.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Used both for the whole section and for one material; the keys of a material's rows get their
// prefix, if any, only on output.
struct CompositeRow {
    const char *key;
    const char *symbol;
    double value;
    const char *meaning;
};

// E_ref must stay the first row: jsonObject recognises the start of the object by that key and
// omits the comma there. The transformed values arrive already divided by E_ref.
std::vector<CompositeRow> sectionRows(const CompositeValues &v)
{
    return {
        {"E_ref", "E_ref", v.referenceE, "modulus the transformed values are referred to"},
        {"EA", "EA", v.EA, "axial stiffness, \u222b E dA"},
        {"ys_E", "ys,E", v.ys, "elastic centroid, \u222b E y dA / EA"},
        {"zs_E", "zs,E", v.zs, "elastic centroid, \u222b E z dA / EA"},
        {"EIy", "EIy", v.EIy, "\u222b E (z - zs)\u00b2 dA"},
        {"EIz", "EIz", v.EIz, "\u222b E (y - ys)\u00b2 dA"},
        {"EIyz", "EIyz", v.EIyz, "\u222b E (y - ys)(z - zs) dA"},
        {"EIeta", "EI\u03b7", v.EIeta, "largest principal bending stiffness"},
        {"EIzeta", "EI\u03b6", v.EIzeta, "smallest principal bending stiffness"},
        {"alpha_E", "\u03b1E", v.alpha, "angle in degrees from y to the \u03b7 axis"},
        {"A_i", "Ai", v.Ai, "transformed area, EA / E_ref"},
        {"Iy_i", "Iy,i", v.Iyi, "EIy / E_ref"},
        {"Iz_i", "Iz,i", v.Izi, "EIz / E_ref"},
        {"Iyz_i", "Iyz,i", v.Iyzi, "EIyz / E_ref"},
        {"Ieta_i", "I\u03b7,i", v.Ietai, "EI\u03b7 / E_ref"},
        {"Izeta_i", "I\u03b6,i", v.Izetai, "EI\u03b6 / E_ref"},
    };
}

// Only E comes from the material; everything else comes from the part. `m` must therefore be the
// material that p.material refers to.
std::vector<CompositeRow> partRows(const MaterialPart &p, const Material &m)
{
    return {
        {"E", "E", m.E, "modulus"},
        {"A", "A", p.A, "area"},
        {"share_EA", "EA share", p.shareEA, "its part of EA"},
        {"share_EIy", "EIy share", p.shareEIy, "its part of EIy"},
        {"share_EIz", "EIz share", p.shareEIz, "its part of EIz"},
        {"share_EIeta", "EI\u03b7 share", p.shareEIeta, "its part of EI\u03b7"},
        {"share_EIzeta", "EI\u03b6 share", p.shareEIzeta, "its part of EI\u03b6"},
        {"Wy_top", "Wy,top", p.WyTop, "My / \u03c3x at its highest fibre"},
        {"Wy_bottom", "Wy,bottom", p.WyBottom, "My / \u03c3x at its lowest fibre"},
        {"Wz_right", "Wz,right", p.WzRight, "Mz / \u03c3x at its fibre farthest right"},
        {"Wz_left", "Wz,left", p.WzLeft, "Mz / \u03c3x at its fibre farthest left"},
        {"Weta", "W\u03b7", p.Weta, "M\u03b7 / \u03c3x at its fibre farthest from the \u03b7 axis"},
        {"Wzeta", "W\u03b6", p.Wzeta,
         "M\u03b6 / \u03c3x at its fibre farthest from the \u03b6 axis"},
    };
}

// Rings are stored from 0 and shown from 1: rings 0 and 2 with ", " between them give "1, 3". A
// part without rings gives an empty text.
std::string ringNumbers(const MaterialPart &p, const char *between)
{
    std::string text;
    for (std::size_t i = 0; i < p.rings.size(); ++i)
        text += (i == 0 ? "" : between) + std::to_string(p.rings[i] + 1);
    return text;
}

// The rows as "symbol = value  meaning", symbols padded to one width and the numbers
// right-aligned on their decimal separator.
std::string textRows(const std::vector<CompositeRow> &rows, char separator, const char *indent)
{
    std::vector<TextRow> lines;
    for (const CompositeRow &row : rows)
        lines.push_back({row.symbol, row.value, row.meaning});
    return alignedRows(lines, separator, indent);
}

// The section's rows and each material's rows are aligned separately, so a wide number in one
// block does not shift the columns of another.
std::string textLines(const CompositeValues &v, const RingMaterials &materials, char separator)
{
    std::string text = "\ncomposite section, the transformed values referred to E_ref:\n" +
                       textRows(sectionRows(v), separator, "");
    for (std::size_t k = 0; k < v.parts.size(); ++k) {
        const MaterialPart &p = v.parts[k];
        // p.material is an index into this list, so `materials` must be the one that the parts
        // were made with.
        const Material &m = materials.materials[p.material];
        // The number shown is the part's place, not the material's index: if only materials 0 and
        // 2 have parts, they are numbered 1 and 2.
        text += "\nmaterial " + std::to_string(k + 1) + ' ' + quotedText(m.name) + ", ring" +
                (p.rings.size() == 1 ? " " : "s ") + ringNumbers(p, ", ") + ":\n" +
                textRows(partRows(p, m), separator, "  ");
    }
    return text;
}

// The section's rows have bare keys; those of part k carry "material_k_", which keeps a key such
// as share_EA distinct between materials.
std::string csvLines(const CompositeValues &v, const RingMaterials &materials)
{
    std::string text;
    for (const CompositeRow &row : sectionRows(v))
        text += std::string(row.key) + ',' + exactText(row.value) + '\n';
    for (std::size_t k = 0; k < v.parts.size(); ++k) {
        const MaterialPart &p = v.parts[k];
        const Material &m = materials.materials[p.material];
        const std::string prefix = "material_" + std::to_string(k + 1) + '_';
        // The name is free text and goes through csvField, while the keys are fixed and need no
        // such treatment.
        text += prefix + "name," + csvField(m.name) + '\n';
        // Blanks between the ring numbers keep the list within one csv field; a comma would split
        // it.
        text += prefix + "rings," + ringNumbers(p, " ") + '\n';
        for (const CompositeRow &row : partRows(p, m))
            text += prefix + row.key + ',' + exactText(row.value) + '\n';
    }
    return text;
}

// Returns a member that starts with a comma, ready to stand before the report's closing brace.
std::string jsonObject(const CompositeValues &v, const RingMaterials &materials)
{
    std::string text = ",\n  \"composite\": {";
    // The key is compared as a std::string because == on two char pointers would compare
    // addresses, not text.
    for (const CompositeRow &row : sectionRows(v))
        text += std::string(row.key == std::string("E_ref") ? "\n" : ",\n") + "    \"" + row.key +
                "\": " + exactText(row.value);
    text += ",\n    \"materials\": [";
    for (std::size_t k = 0; k < v.parts.size(); ++k) {
        const MaterialPart &p = v.parts[k];
        const Material &m = materials.materials[p.material];
        // The ring numbers are joined with ", " here, which makes them a valid json array of
        // integers, and "[]" if there are none.
        text += std::string(k == 0 ? "\n" : ",\n") + "      {\"name\": " + jsonString(m.name) +
                ", \"rings\": [" + ringNumbers(p, ", ") + ']';
        for (const CompositeRow &row : partRows(p, m))
            text += std::string(", \"") + row.key + "\": " + exactText(row.value);
        text += '}';
    }
    // With no parts the array closes directly as "[]", without a line break.
    text += v.parts.empty() ? "]" : "\n    ]";
    return text + "\n  }";
}

} // namespace

// The input report is left unchanged and a longer copy is returned. Csv and text go after its end,
// json inside its object.
std::string withComposite(const std::string &report, ReportFormat format,
                          const CompositeValues &values, const RingMaterials &materials,
                          char separator)
{
    switch (format) {
    case ReportFormat::Csv:
        return report + csvLines(values, materials);
    case ReportFormat::Json: {
        // Into the report's object, before its closing brace.
        const std::size_t end = report.rfind("\n}");
        // `end` is the line break before the closing brace, so the object goes between the last
        // member and that line. The report must contain such a brace at the start of a line, or
        // substr throws std::out_of_range.
        return report.substr(0, end) + jsonObject(values, materials) + report.substr(end);
    }
    case ReportFormat::Text:
        break;
    }
    return report + textLines(values, materials, separator);
}
