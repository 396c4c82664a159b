// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/stress_report.h"

#include "section/report/text_columns.h"

#include "section/text/value_text.h"

#include <algorithm>
#include <vector>

namespace
{

// Appends the stress results to a finished section report as text, CSV or JSON. One table of rows,
// with a machine key, a display symbol, a value and a description in each, feeds these formats:
// the text form prints symbols and descriptions, while CSV and JSON go through the exact rows,
// which keep key and value and add the places of the extremes. The values at the requested points
// follow the summary. For JSON the new object is spliced into the report's outermost one; the
// other formats simply append.
struct StressRow {
    std::string key;
    const char *symbol;
    double value;
    std::string meaning;
};

// Coordinates are parted by a semicolon because the decimal separator may itself be a comma: "at
// (10,5; 3), corner 2". A corner number of 0 means that the extreme has no corner to name, and the
// text then ends at the bracket.
std::string pointMeaning(const stress::Extreme &e, char separator)
{
    std::string text =
        "at (" + readableText(e.y, separator) + "; " + readableText(e.z, separator) + ")";
    if (e.corner > 0)
        text += ", corner " + std::to_string(e.corner);
    return text;
}

// The order here is the order of output in each format. The keys are part of the CSV and JSON
// output, and exactRows() also looks for four of them by their text.
std::vector<StressRow> summaryRows(const stress::StressResult &s, char separator)
{
    const stress::Forces &f = s.forces;
    return {
        {"force_N", "N", f.N, "normal force, positive in tension"},
        {"force_Vy", "Vy", f.Vy, "shear force along y, through the shear centre"},
        {"force_Vz", "Vz", f.Vz, "shear force along z, through the shear centre"},
        {"force_Mx", "Mx", f.Mx, "torsion moment about x"},
        {"force_My", "My", f.My, "bending moment about y through the centroid"},
        {"force_Mz", "Mz", f.Mz, "bending moment about z through the centroid"},
        {"sigma_centroid", "\u03c3x,S", s.normal.atCentroid, "normal stress at the centroid"},
        {"sigma_per_y", "\u2202\u03c3x/\u2202y", s.normal.perY, "its change along y"},
        {"sigma_per_z", "\u2202\u03c3x/\u2202z", s.normal.perZ, "its change along z"},
        {"sigma_min", "\u03c3x,min", s.sigmaMin.value,
         "smallest normal stress " + pointMeaning(s.sigmaMin, separator)},
        {"sigma_max", "\u03c3x,max", s.sigmaMax.value,
         "largest normal stress " + pointMeaning(s.sigmaMax, separator)},
        {"tau_max", "\u03c4max", s.tauMax.value,
         "largest shear stress |\u03c4| " + pointMeaning(s.tauMax, separator)},
        {"mises_max", "\u03c3v,max", s.misesMax.value,
         "largest von Mises stress " + pointMeaning(s.misesMax, separator)},
        {"tau_error", "\u03b4\u03c4", s.tauError, "estimated relative error of \u03c4"},
    };
}

// The machine-readable rows: the extremes' places as values of their own.
std::vector<std::pair<std::string, std::string>> exactRows(const stress::StressResult &s)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // The separator only shapes the descriptions, which are dropped here, so the choice of '.' has
    // no effect on the values.
    for (const StressRow &row : summaryRows(s, '.')) {
        rows.emplace_back(row.key, exactText(row.value));
        // The place belonging to a row is found by its key. If one of these keys changes in
        // summaryRows() alone, its value is still written but its _y and _z rows silently
        // disappear.
        const stress::Extreme *e = row.key == "sigma_min"   ? &s.sigmaMin
                                   : row.key == "sigma_max" ? &s.sigmaMax
                                   : row.key == "tau_max"   ? &s.tauMax
                                   : row.key == "mises_max" ? &s.misesMax
                                                            : nullptr;
        if (e == nullptr)
            continue;
        // The _corner row is left out when the extreme has no corner number, so the number of rows
        // can differ from one result to the next.
        if (e->corner > 0)
            rows.emplace_back(row.key + "_corner", std::to_string(e->corner));
        rows.emplace_back(row.key + "_y", exactText(e->y));
        rows.emplace_back(row.key + "_z", exactText(e->z));
    }
    return rows;
}

// These names end the CSV keys, as in point_1_tau_y, and are the JSON keys as they stand.
std::vector<std::pair<const char *, double>> pointValues(const stress::PointStress &p)
{
    return {{"y", p.y},        {"z", p.z},     {"sigma", p.sigma}, {"tau_y", p.tauY},
            {"tau_z", p.tauZ}, {"tau", p.tau}, {"mises", p.mises}};
}

// The numbers of one block right-aligned on their decimal separator, as the rest of the text
// report sets them.
std::vector<std::string> alignedNumbers(const std::vector<double> &values, char separator)
{
    std::vector<std::string> texts;
    for (const double value : values)
        texts.push_back(readableText(value, separator));
    // The column needs the texts of the whole block before it can give out the first cell, hence
    // the two passes.
    const NumberColumn column(texts, separator);
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < texts.size(); ++i)
        cells.push_back(column.cell(i));
    return cells;
}

std::string textLines(const stress::StressResult &s, char separator)
{
    // The symbol column found from the summary rows is used for the point blocks as well, so the
    // equals signs line up throughout.
    const auto rows = summaryRows(s, separator);
    // The symbols' Greek letters take two bytes and one column.
    std::size_t width = 0;
    for (const StressRow &row : rows)
        width = std::max(width, columnsOf(row.symbol));
    std::string text = "\nstresses, \u03c4 by finite elements with \u03bd = 0:\n";
    std::vector<double> values;
    for (const StressRow &row : rows)
        values.push_back(row.value);
    const std::vector<std::string> numbers = alignedNumbers(values, separator);
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += padded(rows[i].symbol, width) + " = " + numbers[i] + "  " + rows[i].meaning + '\n';
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        const stress::PointStress &p = s.points[k];
        text += "\nat point " + std::to_string(k + 1) + " (" + readableText(p.y, separator) + "; " +
                readableText(p.z, separator) + "):\n";
        const std::pair<const char *, double> values[] = {{"\u03c3x", p.sigma},
                                                          {"\u03c4xy", p.tauY},
                                                          {"\u03c4xz", p.tauZ},
                                                          {"|\u03c4|", p.tau},
                                                          {"\u03c3v", p.mises}};
        std::vector<double> numbers;
        for (const auto &[symbol, value] : values)
            numbers.push_back(value);
        // Each point is aligned as a block of its own, apart from the summary and the other
        // points.
        const std::vector<std::string> cells = alignedNumbers(numbers, separator);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::string line = padded(values[i].first, width) + " = " + cells[i];
            // Nothing follows the number here, so the blanks that pad a cell on its right are cut.
            // The line always holds an equals sign, so the search cannot come back empty.
            line.erase(line.find_last_not_of(' ') + 1);
            text += line + '\n';
        }
    }
    return text;
}

std::string csvLines(const stress::StressResult &s)
{
    std::string text;
    // Lines are added straight behind the report, which must therefore end with a newline.
    for (const auto &[key, value] : exactRows(s))
        text += key + ',' + value + '\n';
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        for (const auto &[key, value] : pointValues(s.points[k]))
            text += "point_" + std::to_string(k + 1) + '_' + key + ',' + exactText(value) + '\n';
    }
    return text;
}

std::string jsonObject(const stress::StressResult &s)
{
    // Opens with a comma because it follows the last member of the report's object, which must
    // therefore have at least one.
    std::string text = ",\n  \"stresses\": {";
    bool first = true;
    for (const auto &[key, value] : exactRows(s)) {
        text += std::string(first ? "\n" : ",\n") + "    \"" + key + "\": " + value;
        first = false;
    }
    // The comma is valid without a check, as exactRows() always yields rows.
    text += ",\n    \"points\": [";
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        text += k == 0 ? "\n      {" : ",\n      {";
        bool firstValue = true;
        for (const auto &[key, value] : pointValues(s.points[k])) {
            text += std::string(firstValue ? "" : ", ") + '"' + key + "\": " + exactText(value);
            firstValue = false;
        }
        text += '}';
    }
    text += s.points.empty() ? "]" : "\n    ]";
    return text + "\n  }";
}

} // namespace

std::string withStresses(const std::string &report, ReportFormat format,
                         const stress::StressResult &stresses, char separator)
{
    switch (format) {
    case ReportFormat::Csv:
        return report + csvLines(stresses);
    case ReportFormat::Json: {
        // Into the report's object, before its closing brace.
        const std::size_t end = report.rfind("\n}");
        // A closing brace at the start of a line is the outermost one, as nested ones are
        // indented. The second substr starts at that newline and so keeps the brace; with no such
        // brace in the report it throws std::out_of_range.
        return report.substr(0, end) + jsonObject(stresses) + report.substr(end);
    }
    case ReportFormat::Text:
        break;
    }
    // Only the text form uses the caller's separator.
    return report + textLines(stresses, separator);
}
