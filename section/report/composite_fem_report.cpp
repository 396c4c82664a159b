// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_fem_report.h"

#include "section/report/machine_fields.h"

#include "section/text/quoted_text.h"
#include "section/text/value_text.h"

#include <cstdio>
#include <vector>

namespace
{

// The key is a std::string because some keys are put together at run time, as "sigma_min" +
// "_corner". The symbol and the meaning are bare pointers, so they must point to text that
// outlives the row, here string literals. Either may be empty but not null, since the text format
// reads them.
struct Row {
    std::string key;
    const char *symbol;
    double value;
    const char *meaning;
};

// All three formats print these rows in this order, so a row added here appears in each of them.
std::vector<Row> femRows(const torsion::CompositeResult &v)
{
    // The element count is turned into a double only to fit the common row type.
    return {
        {"GIT", "G\u00b7IT", v.GI_T, "torsional stiffness"},
        {"EIw", "E\u00b7Iw", v.EI_w, "warping stiffness, about the shear centre"},
        {"yM", "yM", v.y_M, "shear centre"},
        {"zM", "zM", v.z_M, "shear centre"},
        {"GAs_y", "GAs,y", v.GA_s_y, "shear stiffness along y"},
        {"GAs_z", "GAs,z", v.GA_s_z, "shear stiffness along z"},
        {"GIT_error", "error GIT", v.GI_T_error, "estimated, relative"},
        {"EIw_error", "error EIw", v.EI_w_error, "estimated, relative"},
        {"yM_error", "error yM", v.y_M_error, "estimated, over the half-diagonal"},
        {"zM_error", "error zM", v.z_M_error, "estimated, over the half-diagonal"},
        {"GAs_y_error", "error GAs,y", v.GA_s_y_error, "estimated, relative"},
        {"GAs_z_error", "error GAs,z", v.GA_s_z_error, "estimated, relative"},
        {"elements", "elements", static_cast<double>(v.elements), "of the mesh"},
        {"mesh_size", "mesh size", v.meshSize, "its largest element edge"},
    };
}

// Keys grow from the name: "sigma_max" gives sigma_max, sigma_max_corner, sigma_max_y and
// sigma_max_z. The symbols are empty because the text format does not use these rows but writes
// its own line for an extreme. The corner number is passed on as it stands, with no 1 added,
// unlike the point numbers in pointRows.
std::vector<Row> extremeRows(const stress::Extreme &e, const std::string &name)
{
    return {
        {name, "", e.value, ""},
        {name + "_corner", "", static_cast<double>(e.corner), ""},
        {name + "_y", "", e.y, ""},
        {name + "_z", "", e.z, ""},
    };
}

// A largest |τ| or σv, which lies at a node, not at a corner.
std::vector<Row> placeRows(const stress::Extreme &e, const std::string &name)
{
    return {
        {name, "", e.value, ""},
        {name + "_y", "", e.y, ""},
        {name + "_z", "", e.z, ""},
    };
}

// Joins 4 + 4 rows for the extremes of σx and 3 + 3 for the largest |τ| and σv, 14 in all, with
// keys that still lack the material's prefix.
std::vector<Row> materialRows(const stress::MaterialSigma &m)
{
    std::vector<Row> rows = extremeRows(m.sigmaMin, "sigma_min");
    // The elements of a braced list are const, so `more` is a copy by value; its rows can then be
    // moved out.
    for (std::vector<Row> more :
         {extremeRows(m.sigmaMax, "sigma_max"), placeRows(m.tauMax, "tau_max"),
          placeRows(m.misesMax, "mises_max")})
        for (Row &row : more)
            rows.push_back(std::move(row));
    return rows;
}

// The meanings are empty strings rather than null, since the text format looks at their first
// character.
std::vector<Row> forceRows(const stress::Forces &f)
{
    return {
        {"force_N", "N", f.N, ""},    {"force_Vy", "Vy", f.Vy, ""}, {"force_Vz", "Vz", f.Vz, ""},
        {"force_Mx", "Mx", f.Mx, ""}, {"force_My", "My", f.My, ""}, {"force_Mz", "Mz", f.Mz, ""},
    };
}

// The number k of material m in the report's blocks: its place among the stresses'
// materials, which are those that fill a ring, in order, as the composite values' parts.
std::size_t materialNumber(const stress::CompositeStress &stresses, std::size_t m)
{
    // The argument is an index into RingMaterials::materials, the result a place in this list. If
    // the entries hold materials 0 and 2, material 2 has number 2.
    for (std::size_t k = 0; k < stresses.materials.size(); ++k) {
        if (stresses.materials[k].material == m)
            return k + 1;
    }
    // No entry has the number 0, so it stands apart from every real place.
    return 0;
}

// One row of the points as machine fields. "at" is the number of the point asked for, counted from
// 1, and may repeat between rows that differ in material; "material" is the number k of the
// material's block, not its index.
std::vector<Row> pointRows(const stress::CompositeStress &stresses,
                           const stress::CompositePointStress &p)
{
    const stress::PointStress &s = p.stress;
    return {
        {"at", "", static_cast<double>(p.point + 1), ""},
        {"y", "", s.y, ""},
        {"z", "", s.z, ""},
        {"material", "", static_cast<double>(materialNumber(stresses, p.material)), ""},
        {"sigma", "", s.sigma, ""},
        {"tau_y", "", s.tauY, ""},
        {"tau_z", "", s.tauZ, ""},
        {"tau", "", s.tau, ""},
        {"mises", "", s.mises, ""},
    };
}

// The three coefficients of the linear strain, from which σx follows with each material's E.
std::vector<Row> strainRows(const stress::Strain &e)
{
    return {
        {"strain_centroid", "\u03b5s", e.atCentroid, "strain at the elastic centroid"},
        {"strain_per_y", "\u2202\u03b5/\u2202y", e.perY, ""},
        {"strain_per_z", "\u2202\u03b5/\u2202z", e.perZ, ""},
    };
}

// Into the report's json object, before its closing brace.
std::string intoJson(const std::string &report, const std::string &object)
{
    // Looks for the last closing brace at the start of a line. Indented braces, as in "\n  }", do
    // not match, so inner objects are passed over. The report must end its object this way:
    // without a match, the second substr throws std::out_of_range. The brace stays last, so
    // further objects can be added by later calls, in the order of the calls.
    const std::size_t end = report.rfind("\n}");
    return report.substr(0, end) + object + report.substr(end);
}

// The comma goes before each field but the first, and nothing follows the last, so the caller adds
// its own closing or a further member. Keys are written without escaping and must therefore be
// plain identifiers.
std::string jsonFields(const std::vector<Row> &rows, const char *indent)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += std::string(i == 0 ? "\n" : ",\n") + indent + "\"" + rows[i].key +
                "\": " + exactText(rows[i].value);
    return text;
}

} // namespace

// The two machine formats return from within the switch, and text is built after it. The separator
// affects the text format alone; csv and json write their numbers through exactText, which does
// not get it.
std::string withCompositeFem(const std::string &report, ReportFormat format,
                             const torsion::CompositeResult &values, char separator)
{
    const std::vector<Row> rows = femRows(values);
    std::string text;
    switch (format) {
    case ReportFormat::Csv:
        for (const Row &row : rows)
            text += row.key + ',' + exactText(row.value) + '\n';
        return report + text;
    case ReportFormat::Json:
        // The leading comma follows the report's last member, so the report's object must already
        // hold at least one.
        return intoJson(report, ",\n  \"composite_fem\": {" + jsonFields(rows, "    ") + "\n  }");
    case ReportFormat::Text:
        break;
    }
    text = "\ncomposite section, finite elements:\n";
    for (const Row &row : rows)
        text += std::string(row.symbol) + " = " + readableText(row.value, separator) + "  " +
                row.meaning + '\n';
    return report + text;
}

// `materials` must be the list that the indices in `stresses` refer to; it serves only to look up
// names. `head` is shared by the three formats, while the blocks per material and per point are
// laid out separately in each.
std::string withCompositeStresses(const std::string &report, ReportFormat format,
                                  const stress::CompositeStress &stresses,
                                  const RingMaterials &materials, char separator)
{
    // The forces, the strain and τ's error, then each material and each point.
    std::vector<Row> head = forceRows(stresses.forces);
    // The vector returned by strainRows lives until the loop ends, so its rows can be moved from.
    for (Row &row : strainRows(stresses.strain))
        head.push_back(std::move(row));
    head.push_back({"tau_error", "error \u03c4", stresses.tauError, "estimated, relative"});
    std::string text;
    switch (format) {
    case ReportFormat::Csv:
        for (const Row &row : head)
            text += row.key + ',' + exactText(row.value) + '\n';
        // The material's name stands in the composite values' block under the same k.
        for (std::size_t k = 0; k < stresses.materials.size(); ++k) {
            // k counts from 1, so the first material's smallest stress has the key
            // material_1_sigma_min.
            const std::string prefix = "material_" + std::to_string(k + 1) + '_';
            for (const Row &row : materialRows(stresses.materials[k]))
                text += prefix + row.key + ',' + exactText(row.value) + '\n';
        }
        for (std::size_t k = 0; k < stresses.points.size(); ++k) {
            // This k counts the rows of `points`, not the points asked for. If point 1 lies on a
            // boundary of two materials, its rows are point_1_ and point_2_, both with "at" 1, and
            // the next point starts at point_3_.
            const std::string prefix = "point_" + std::to_string(k + 1) + '_';
            for (const Row &row : pointRows(stresses, stresses.points[k]))
                text += prefix + row.key + ',' + exactText(row.value) + '\n';
        }
        return report + text;
    case ReportFormat::Json: {
        text =
            ",\n  \"composite_stresses\": {" + jsonFields(head, "    ") + ",\n    \"materials\": [";
        for (std::size_t k = 0; k < stresses.materials.size(); ++k) {
            const stress::MaterialSigma &m = stresses.materials[k];
            // The name is free text, so it goes through jsonString, unlike the fixed keys.
            text += std::string(k == 0 ? "\n" : ",\n") +
                    "      {\"name\": " + jsonString(materials.materials[m.material].name);
            // The name always comes first in the object, so every row here can start with a comma.
            for (const Row &row : materialRows(m))
                text += ", \"" + row.key + "\": " + exactText(row.value);
            text += '}';
        }
        // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its
        // own.
        text += stresses.materials.empty() ? "]" : "\n    ]";
        text += ",\n    \"points\": [";
        for (std::size_t k = 0; k < stresses.points.size(); ++k) {
            const std::vector<Row> rows = pointRows(stresses, stresses.points[k]);
            text += std::string(k == 0 ? "\n" : ",\n") + "      {";
            // These objects have no field before the rows, so the first row goes without a comma.
            for (std::size_t i = 0; i < rows.size(); ++i)
                text += std::string(i == 0 ? "" : ", ") + '"' + rows[i].key +
                        "\": " + exactText(rows[i].value);
            text += '}';
        }
        text += stresses.points.empty() ? "]" : "\n    ]";
        // The added "\n  }" closes "composite_stresses"; the report's own brace follows from
        // intoJson.
        return intoJson(report, text + "\n  }");
    }
    case ReportFormat::Text:
        break;
    }
    text = "\ncomposite section, \u03c3x = E \u03b5:\n";
    // Without a meaning the line ends at the number, leaving no trailing blanks.
    for (const Row &row : head)
        text += std::string(row.symbol) + " = " + readableText(row.value, separator) +
                (row.meaning[0] != '\0' ? std::string("  ") + row.meaning : std::string()) + '\n';
    for (const stress::MaterialSigma &m : stresses.materials) {
        // The coordinates are parted by a semicolon, which stays clear when the separator within
        // the numbers is a comma.
        auto extreme = [&](const char *what, const stress::Extreme &e) {
            return std::string("  \u03c3x,") + what + " = " + readableText(e.value, separator) +
                   "  at corner " + std::to_string(e.corner) + " (" + readableText(e.y, separator) +
                   "; " + readableText(e.z, separator) + ")\n";
        };
        // The same line without a corner, since these maxima lie at nodes.
        auto largest = [&](const char *what, const stress::Extreme &e) {
            return std::string("  ") + what + " = " + readableText(e.value, separator) + "  at (" +
                   readableText(e.y, separator) + "; " + readableText(e.z, separator) + ")\n";
        };
        // Shows the same number k that the csv keys carry, so that a material can be matched
        // between the formats.
        text += "material " + std::to_string(materialNumber(stresses, m.material)) + ' ' +
                quotedText(materials.materials[m.material].name) + ":\n" +
                extreme("min", m.sigmaMin) + extreme("max", m.sigmaMax) +
                largest("\u03c4max", m.tauMax) + largest("\u03c3v,max", m.misesMax);
    }
    // The heading already gives the point, its place and its material, so only the five stresses
    // are listed below it. A point with several rows gets one block for each.
    for (const stress::CompositePointStress &p : stresses.points) {
        const stress::PointStress &s = p.stress;
        text += "\nat point " + std::to_string(p.point + 1) + " (" + readableText(s.y, separator) +
                "; " + readableText(s.z, separator) + "), material " +
                std::to_string(materialNumber(stresses, p.material)) + ' ' +
                quotedText(materials.materials[p.material].name) + ":\n";
        // τxy and τxz are the components along y and z, which the machine formats call tau_y and
        // tau_z.
        const std::pair<const char *, double> values[] = {{"\u03c3x", s.sigma},
                                                          {"\u03c4xy", s.tauY},
                                                          {"\u03c4xz", s.tauZ},
                                                          {"|\u03c4|", s.tau},
                                                          {"\u03c3v", s.mises}};
        for (const auto &[symbol, value] : values)
            text += std::string("  ") + symbol + " = " + readableText(value, separator) + '\n';
    }
    return report + text;
}
