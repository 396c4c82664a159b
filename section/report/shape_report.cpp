// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/shape_report.h"

#include "section/text/value_text.h"

namespace
{

// Describes a shape in the chosen format and joins that to a finished report. withShape picks the
// helper: csv rows and the json object go in after the report's first line, the text lines before
// all of it. The report is not parsed, so each helper must end its piece so that the report's next
// line can follow directly.
std::string plural(std::size_t n, const char *one, const char *many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::string textLines(const ShapeDimensions &shape, const DrawingSummary &s, char separator)
{
    std::string text = "shape: " + shapeText(shape) + " (" + plural(s.rings, "ring", "rings") +
                       ", " + plural(s.holes, "hole", "holes") + ", " +
                       plural(s.arcs, "arc", "arcs") + " taken exactly)\n";
    // A tolerance of 0 means that no chords were drawn; csvRows and jsonObject use the same test.
    if (s.arcTolerance > 0)
        text += "arcs as chords within " + readableText(s.arcTolerance, separator) +
                " of them for the finite elements and the picture\n";
    return text;
}

std::string csvRows(const ShapeDimensions &shape, const DrawingSummary &s)
{
    std::string rows = "shape," + shape.kind + '\n';
    for (const auto &[key, value] : shape.values)
        rows += "shape_" + key + ',' + exactText(value) + '\n';
    rows += "arcs," + std::to_string(s.arcs) + '\n';
    if (s.arcTolerance > 0)
        rows += "arc_tolerance," + exactText(s.arcTolerance) + '\n';
    return rows;
}

// Indented as a member of the report's outer object. The closing comma is valid only because
// another member follows, which jsonReport ensures with "corners".
std::string jsonObject(const ShapeDimensions &shape, const DrawingSummary &s)
{
    std::string object = "  \"shape\": {\"kind\": \"" + shape.kind + '"';
    for (const auto &[key, value] : shape.values)
        object += ", \"" + key + "\": " + exactText(value);
    object += ", \"rings\": " + std::to_string(s.rings) +
              ", \"holes\": " + std::to_string(s.holes) + ", \"arcs\": " + std::to_string(s.arcs);
    if (s.arcTolerance > 0)
        object += ", \"arc_tolerance\": " + exactText(s.arcTolerance);
    return object + "},\n";
}

} // namespace

std::string withShape(const std::string &report, ReportFormat format, const ShapeDimensions &shape,
                      const DrawingSummary &summary, char separator)
{
    switch (format) {
    case ReportFormat::Csv:
        return afterFirstLine(report, csvRows(shape, summary));
    case ReportFormat::Json:
        return afterFirstLine(report, jsonObject(shape, summary));
    case ReportFormat::Text:
        // Leaves the switch for the return below, the only one that uses `separator`.
        break;
    }
    return textLines(shape, summary, separator) + report;
}
