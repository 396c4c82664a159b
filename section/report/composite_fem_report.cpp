// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_fem_report.h"

#include "section/report/machine_fields.h"

#include "section/text/quoted_text.h"
#include "section/text/value_text.h"

#include <cstdio>
#include <vector>

namespace
{

struct Row {
    std::string key;
    const char *symbol;
    double value;
    const char *meaning;
};

std::vector<Row> femRows(const torsion::CompositeResult &v)
{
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

std::vector<Row> extremeRows(const stress::Extreme &e, const std::string &name)
{
    return {
        {name, "", e.value, ""},
        {name + "_corner", "", static_cast<double>(e.corner), ""},
        {name + "_y", "", e.y, ""},
        {name + "_z", "", e.z, ""},
    };
}

std::vector<Row> materialRows(const stress::MaterialSigma &m)
{
    std::vector<Row> rows = extremeRows(m.sigmaMin, "sigma_min");
    for (Row &row : extremeRows(m.sigmaMax, "sigma_max"))
        rows.push_back(std::move(row));
    return rows;
}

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
    const std::size_t end = report.rfind("\n}");
    return report.substr(0, end) + object + report.substr(end);
}

std::string jsonFields(const std::vector<Row> &rows, const char *indent)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += std::string(i == 0 ? "\n" : ",\n") + indent + "\"" + rows[i].key +
                "\": " + exactText(rows[i].value);
    return text;
}

} // namespace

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

std::string withCompositeStresses(const std::string &report, ReportFormat format,
                                  const stress::CompositeStress &stresses,
                                  const RingMaterials &materials, char separator)
{
    const std::vector<Row> strain = strainRows(stresses.strain);
    std::string text;
    switch (format) {
    case ReportFormat::Csv:
        for (const Row &row : strain)
            text += row.key + ',' + exactText(row.value) + '\n';
        for (std::size_t k = 0; k < stresses.materials.size(); ++k) {
            const stress::MaterialSigma &m = stresses.materials[k];
            const std::string prefix = "material_" + std::to_string(k + 1) + '_';
            text += prefix + "name," + csvField(materials.materials[m.material].name) + '\n';
            for (const Row &row : materialRows(m))
                text += prefix + row.key + ',' + exactText(row.value) + '\n';
        }
        return report + text;
    case ReportFormat::Json: {
        text = ",\n  \"composite_stresses\": {" + jsonFields(strain, "    ") +
               ",\n    \"materials\": [";
        for (std::size_t k = 0; k < stresses.materials.size(); ++k) {
            const stress::MaterialSigma &m = stresses.materials[k];
            text += std::string(k == 0 ? "\n" : ",\n") +
                    "      {\"name\": " + jsonString(materials.materials[m.material].name);
            for (const Row &row : materialRows(m))
                text += ", \"" + row.key + "\": " + exactText(row.value);
            text += '}';
        }
        text += stresses.materials.empty() ? "]" : "\n    ]";
        return intoJson(report, text + "\n  }");
    }
    case ReportFormat::Text:
        break;
    }
    text = "\ncomposite section, \u03c3x = E \u03b5:\n";
    for (const Row &row : strain)
        text += std::string(row.symbol) + " = " + readableText(row.value, separator) +
                (row.meaning[0] != '\0' ? std::string("  ") + row.meaning : std::string()) + '\n';
    for (const stress::MaterialSigma &m : stresses.materials) {
        auto extreme = [&](const char *what, const stress::Extreme &e) {
            return std::string("  \u03c3x,") + what + " = " + readableText(e.value, separator) +
                   "  at corner " + std::to_string(e.corner) + " (" + readableText(e.y, separator) +
                   "; " + readableText(e.z, separator) + ")\n";
        };
        text += "material " + quotedText(materials.materials[m.material].name) + ":\n" +
                extreme("min", m.sigmaMin) + extreme("max", m.sigmaMax);
    }
    return report + text;
}
