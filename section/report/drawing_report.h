// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/report/report.h"
#include "section/report/report_format.h"

#include <cstddef>
#include <optional>
#include <string>

// What the report says of a section read from a drawing.
struct DrawingSummary {
    std::size_t rings = 0;
    std::size_t holes = 0;
    std::size_t arcs = 0;
    std::optional<int> insunits; // $INSUNITS, when the drawing has it
    std::string unit;            // its name, "" for a value that names none
    // The chord tolerance of arcs meshed or drawn as chords, 0 when none were.
    double arcTolerance = 0;
};

// `insert` after the first line of `report` (the csv header, json's opening brace), or at its
// end when it has one line only.
std::string afterFirstLine(const std::string &report, const std::string &insert);

// The report in `format` with the drawing's lines added: in the text report
// lines before the values, in csv the rows "arcs", "units", "insunits" and "arc_tolerance"
// after the header (the report has its own "rings" and "holes"), in json the object "drawing"
// with the keys "rings", "holes" and those first. `units` and `insunits` are left out when the
// drawing names no unit, "arc_tolerance" when nothing was drawn as chords.
std::string withDrawing(const std::string &report, ReportFormat format,
                        const DrawingSummary &summary, char separator);
