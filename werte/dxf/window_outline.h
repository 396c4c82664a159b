// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/dxf/dxf_drawing.h"

#include <string>
#include <utility>
#include <vector>

// Arcs drawn as chords stand off them by at most a millionth of the drawing's size, unless
// said otherwise: a circle's chords change its torsion constant by (8/3) tolerance / r,
// which this keeps below 1e-5, under the 1e-4 the automatic mesh aims for.
inline constexpr double kArcToleranceParts = 1e6;

// That tolerance for a drawing of this size (the longer side of its box): a division, which
// gives 1e-4 for 100 where a product with 1e-6 would give 9.999999999999999e-05.
inline double defaultArcTolerance(double size)
{
    return size / kArcToleranceParts;
}

// The corners of a drawing's one outline as the window's two lists take them: y and z texts,
// each the shortest that reads back as the same double (std::to_chars), with `separator` as
// the decimal point; arcs as chords within `tolerance` of them (0: defaultArcTolerance). A drawing
// of more than one ring is refused with a WerteError whose text, in the window's German, names the
// count and says that n-eck-werte computes them all:
//   "Die Zeichnung enthält <n> Umrisse, davon <h> Löcher; das Fenster rechnet mit einem
//    Umriss, n-eck-werte berechnet sie alle."
std::vector<std::pair<std::string, std::string>>
windowCorners(const DxfDrawing &drawing, char separator, double tolerance = 0);
