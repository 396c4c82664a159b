// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_plastic_report.h"

#include "section/report/text_columns.h"

#include "section/text/value_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace
{

// Every key is fixed, so plain pointers to string literals do for all the texts of a row.
struct PlasticRow {
    const char *key;
    const char *symbol;
    double value;
    const char *meaning;
};

// The single source of keys, symbols and order for the three formats. The values are copied as
// they come; the integrals in the meanings are only described here, not computed.
std::vector<PlasticRow> rowsOf(const CompositePlasticValues &p)
{
    return {
        {"N_pl", "Npl", p.Npl, "plastic normal force, \u222b fy dA"},
        {"y_pl_f", "ypl", p.yPl, "plastic neutral axis parallel to z, y = ypl, halves Npl"},
        {"z_pl_f", "zpl", p.zPl, "plastic neutral axis parallel to y, z = zpl, halves Npl"},
        {"M_pl_y", "Mpl,y", p.MplY, "plastic moment, \u222b fy |z - zpl| dA"},
        {"M_pl_z", "Mpl,z", p.MplZ, "plastic moment, \u222b fy |y - ypl| dA"},
        {"eta_pl_f", "\u03b7pl", p.etaPl,
         "plastic neutral axis parallel to \u03b6, \u03b7 = \u03b7pl from the elastic centroid"},
        {"zeta_pl_f", "\u03b6pl", p.zetaPl,
         "plastic neutral axis parallel to \u03b7, \u03b6 = \u03b6pl from the elastic centroid"},
        {"M_pl_eta", "Mpl,\u03b7", p.MplEta, "plastic moment, \u222b fy |\u03b6 - \u03b6pl| dA"},
        {"M_pl_zeta", "Mpl,\u03b6", p.MplZeta, "plastic moment, \u222b fy |\u03b7 - \u03b7pl| dA"},
    };
}

// All rows go to alignedRows in one call, so that they share their column widths. The keys are
// dropped, as text shows symbols instead.
std::string textLines(const CompositePlasticValues &p, char separator)
{
    std::vector<TextRow> lines;
    for (const PlasticRow &row : rowsOf(p))
        lines.push_back({row.symbol, row.value, row.meaning});
    return "\nplastic values, each material at its yield stress fy:\n" +
           alignedRows(lines, separator);
}

} // namespace

// Csv appends lines, json inserts an object, and text falls out of the switch to the return at the
// end. Only text uses the separator.
std::string withCompositePlastic(const std::string &report, ReportFormat format,
                                 const CompositePlasticValues &values, char separator)
{
    switch (format) {
    case ReportFormat::Csv: {
        std::string text = report;
        for (const PlasticRow &row : rowsOf(values))
            text += std::string(row.key) + ',' + exactText(row.value) + '\n';
        return text;
    }
    case ReportFormat::Json: {
        // Into the report's object, before its closing brace.
        std::string object = ",\n  \"composite_plastic\": {";
        // Decides between a bare line break and a comma with one, so that no comma precedes the
        // first field.
        bool first = true;
        for (const PlasticRow &row : rowsOf(values)) {
            object += std::string(first ? "\n" : ",\n") + "    \"" + row.key +
                      "\": " + exactText(row.value);
            first = false;
        }
        object += "\n  }";
        // The match is the last "}" at the start of a line, which must exist; the indented "\n  }"
        // of an inner object does not match. The new object starts with a comma, so the report's
        // object needs a member before it.
        const std::size_t end = report.rfind("\n}");
        return report.substr(0, end) + object + report.substr(end);
    }
    case ReportFormat::Text:
        break;
    }
    return report + textLines(values, separator);
}
