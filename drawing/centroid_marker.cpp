// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/centroid_marker.h"

#include "drawing/drawing_area.h"
#include "drawing/scaling.h"
#include "drawing/wide_line.h"

#include <array>
#include <optional>
#include <utility>

// Scales the centroid to a whole drawing position, then passes a square around it and two leader
// lines to drawWideLine.
void ZeichneErgebnis(TCanvas &canvas, double ys, double zs, double MS)
{
    canvas.Pen.Color = kMarkerColor;
    const std::optional<Extended> Xc = centroidPosition(ys, MS);
    const std::optional<Extended> Yc = centroidPosition(zs, MS);
    if (!Xc || !Yc)
        return;

    // For ys = 50, zs = 25 and MS = 0.5 this is (100, 50), and the square runs from (99, 49) to
    // (101, 51).
    const Extended x = *Xc;
    const Extended y = *Yc;
    const std::array<std::pair<WidePoint, WidePoint>, 6> lines{{
        {{x - 1, y - 1}, {x + 1, y - 1}},
        {{x + 1, y - 1}, {x + 1, y + 1}},
        {{x + 1, y + 1}, {x - 1, y + 1}},
        {{x - 1, y + 1}, {x - 1, y - 1}},
        {{0, y}, {x, y}},
        {{x, 0}, {x, y}},
    }};
    for (const auto &[from, to] : lines)
        drawWideLine(canvas, from, to);
}
