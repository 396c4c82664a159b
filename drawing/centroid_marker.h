// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/canvas.h"

// Marks the centroid (ys, zs) in red over whatever the area shows; the pen stays red afterwards,
// the brush is not touched. The window's ZeichneErgebnis runs Berechnung and hands its ys and zs
// here. (Xc, Yc) is the centroid's position by the centroid rule of scaling.h at the scale MS.
// Six lines in this order: the square (Xc-1, Yc-1) -> (Xc+1, Yc-1) -> (Xc+1, Yc+1) ->
// (Xc-1, Yc+1) -> (Xc-1, Yc-1), side by side, then the leader lines (0, Yc) -> (Xc, Yc) and
// (Xc, 0) -> (Xc, Yc).
//
// Raises nothing. A centroid without a position (zero area gives NaN; MS = 0) draws nothing but
// sets the pen. A centroid on or near an axis or the far edge, or off the area, is drawn where it
// lies and the canvas clips it: one 2 or more units left of the area shows only the pixel
// (0, Yc) of its leader line, not a line across the area.
void ZeichneErgebnis(TCanvas &canvas, double ys, double zs, double MS);
