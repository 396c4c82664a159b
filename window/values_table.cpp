// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_table.h"

#include "section/report/report.h"
#include "section/text/value_text.h"

std::vector<ValuesTableRow> valuesTableRows(const ListValues &values, char separator)
{
    std::vector<ValuesTableRow> rows;
    auto add = [&](const std::vector<ReportRow> &report) {
        for (const ReportRow &row : report)
            rows.push_back({readableText(row.value, separator), row.symbol, row.meaning});
    };
    add(reportRows(values.values));
    if (values.torsion) {
        rows.push_back({{}, {}, "by finite elements, with \u03bd = 0:", true});
        add(torsionRows(*values.torsion));
    }
    return rows;
}

std::string valuesSummary(const ListValues &values)
{
    return std::to_string(values.values.corners) + " corners, " +
           (values.values.counterClockwise ? "counter-clockwise" : "clockwise");
}

std::string tabSeparated(const std::vector<ValuesTableRow> &rows)
{
    std::string text;
    for (const ValuesTableRow &row : rows) {
        if (!row.heading)
            text += row.symbol + '\t' + row.value + '\n';
    }
    return text;
}
