// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/dxf_drawing.h"
#include "section/geometry/arc_tolerance.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The corners of a drawing's one outline as the window's two lists take them: y and z texts,
// each the shortest that reads back as the same double (std::to_chars), with `separator` as
// the decimal point; arcs as chords within `tolerance` of them (0: defaultArcTolerance). A drawing
// of more than one ring is refused with a SectionError whose text, in the window's German, names
// the count and says that n-eck-werte computes them all:
//   "Die Zeichnung enthält <n> Umrisse, davon <h> Löcher; das Fenster rechnet mit einem
//    Umriss, n-eck-werte berechnet sie alle."
std::vector<std::pair<std::string, std::string>>
windowCorners(const DxfDrawing &drawing, char separator, double tolerance = 0);

// A coordinate as the lists take it: the shortest text that reads back as the same double
// (std::to_chars), with `separator` as the decimal point.
std::string shortestText(double value, char separator);

// "<rings> Umrisse, davon <holes> Löcher" ("1 Loch"), as the window refuses a section of
// several outlines.
std::string outlinesAndHoles(std::size_t rings, std::size_t holes);
