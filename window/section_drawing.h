// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/section_file.h"

#include <optional>
#include <string>
#include <string_view>

// A DXF drawing as the two lists take it: Öffnen reads a drawing, as n-eck-werte does, when
// its text starts as a DXF drawing does or its name ends in ".dxf" (in any case).
bool IsDrawing(std::string_view text, std::string_view fileName);

// The lists of a drawing that holds exactly one outline: its corners, arcs as chords within
// the default arc tolerance, each number the shortest text that reads back as the same double,
// with `separator` as the decimal point. Otherwise the refusal, in the reader's words (one
// fault a line), or, for several outlines or holes, naming their count and n-eck-werte.
struct DrawingLists {
    std::optional<SectionLists> lists;
    std::string refusal;
};
// A drawing read whole, or, where that has faults, from the layer SECTION that n-eck-werte --dxf
// writes its rings to; its one outline as the lists take it, or the reader's faults.
DrawingLists ReadDrawingLists(std::string_view text, char separator);
