// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/report/drawing_report.h"
#include "section/shapes/standard_shape.h"

#include <string>

// The report in `format` with the shape's lines added, as withDrawing adds a drawing's: in the
// text report "shape: i:h=300,b=150,... (1 ring, 0 holes, 4 arcs taken exactly)" and the
// chord tolerance before the values; in csv the rows "shape" (the kind), "shape_<key>" for each
// dimension, "arcs" and "arc_tolerance" after the header; in json the object "shape" with
// "kind", each key, "rings", "holes", "arcs" and "arc_tolerance" first. The tolerance is left
// out when nothing was drawn as chords.
std::string withShape(const std::string &report, ReportFormat format, const ShapeDimensions &shape,
                      const DrawingSummary &summary, char separator);
