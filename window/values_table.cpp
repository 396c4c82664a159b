// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_table.h"

#include "section/report/report.h"
#include "section/text/value_text.h"
#include "window/values_words.h"

// Builds the rows of the values table with German meanings, keeping the report's own meaning where
// GermanMeaning returns an empty string for a key, and turns such rows into tab-separated
// clipboard text and the corner count and direction into a summary line.
std::vector<ValuesTableRow> valuesTableRows(const ListValues &values, char separator)
{
    std::vector<ValuesTableRow> rows;
    auto add = [&](const std::vector<ReportRow> &report) {
        for (const ReportRow &row : report) {
            const std::string meaning = GermanMeaning(row.key);
            rows.push_back({readableText(row.value, separator), row.symbol,
                            meaning.empty() ? row.meaning : meaning});
        }
    };
    add(reportRows(values.values));
    if (values.torsion) {
        rows.push_back({{}, {}, GermanFiniteElementHeading(), true});
        add(torsionRows(*values.torsion));
    }
    return rows;
}

std::string valuesSummary(const ListValues &values)
{
    return GermanSummary(values.values.corners, values.values.counterClockwise);
}

std::string tabSeparated(const std::vector<ValuesTableRow> &rows)
{
    std::string text;
    for (const ValuesTableRow &row : rows) {
        // A heading row has an empty symbol and value and would leave a line holding a lone tab.
        if (!row.heading)
            text += row.symbol + '\t' + row.value + '\n';
    }
    return text;
}
