// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/drawing_report.h"

#include "section/text/value_text.h"

namespace
{

// Adds what is known of the source drawing to a finished report, in the form its format needs.
// withDrawing picks the builder: the csv rows and the json member are spliced in behind the
// report's first line, while the text lines go in front of the whole report. Each builder leaves
// out or rewords what the drawing did not give.
std::string plural(std::size_t n, const char *one, const char *many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::string textLines(const DrawingSummary &s, char separator)
{
    std::string text = "drawing: " + plural(s.rings, "ring", "rings") + ", " +
                       plural(s.holes, "hole", "holes") + ", " + plural(s.arcs, "arc", "arcs") +
                       " taken exactly\n";
    // A code without a name is still shown, as "none named" with its number.
    if (s.insunits)
        text += "units: " + (s.unit.empty() ? std::string("none named") : s.unit) + " ($INSUNITS " +
                std::to_string(*s.insunits) + ")\n";
    else
        text += "units: not given ($INSUNITS missing)\n";
    if (s.arcTolerance > 0)
        text += "arcs as chords within " + readableText(s.arcTolerance, separator) +
                " of them for the finite elements and the picture\n";
    return text;
}

std::string csvRows(const DrawingSummary &s)
{
    std::string rows = "arcs," + std::to_string(s.arcs) + '\n';
    // Two separate tests, so a code that names no unit still gets its insunits row.
    if (s.insunits && !s.unit.empty())
        rows += "units," + s.unit + '\n';
    if (s.insunits)
        rows += "insunits," + std::to_string(*s.insunits) + '\n';
    if (s.arcTolerance > 0)
        rows += "arc_tolerance," + exactText(s.arcTolerance) + '\n';
    return rows;
}

std::string jsonObject(const DrawingSummary &s)
{
    std::string object = "  \"drawing\": {\"rings\": " + std::to_string(s.rings) +
                         ", \"holes\": " + std::to_string(s.holes) +
                         ", \"arcs\": " + std::to_string(s.arcs);
    if (s.insunits && !s.unit.empty())
        object += ", \"units\": \"" + s.unit + '"';
    if (s.insunits)
        object += ", \"insunits\": " + std::to_string(*s.insunits);
    if (s.arcTolerance > 0)
        object += ", \"arc_tolerance\": " + exactText(s.arcTolerance);
    // The closing comma is needed because the object goes in right after the opening brace, so
    // another member of the report must follow it.
    return object + "},\n";
}

} // namespace

std::string afterFirstLine(const std::string &report, const std::string &insert)
{
    const std::size_t end = report.find('\n');
    if (end == std::string::npos)
        return report + insert;
    // The newline stays with the first line: "a\nb" with "x\n" inserted becomes "a\nx\nb".
    return report.substr(0, end + 1) + insert + report.substr(end + 1);
}

std::string withDrawing(const std::string &report, ReportFormat format,
                        const DrawingSummary &summary, char separator)
{
    // Only the text form uses separator; the csv and json numbers go through exactText without it.
    switch (format) {
    case ReportFormat::Csv:
        return afterFirstLine(report, csvRows(summary));
    case ReportFormat::Json:
        return afterFirstLine(report, jsonObject(summary));
    case ReportFormat::Text:
        break;
    }
    return textLines(summary, separator) + report;
}
