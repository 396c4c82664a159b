// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drawing/drawing_area.h"
#include "drawing/line_clip.h"

#include "classlib/canvas.h"

// The canvas takes signed 32-bit points. Positions beyond them are first clipped to this box
// around the drawing area, well inside the 32-bit range and far enough out that the canvas still
// does the final clipping, to the area and to a repaint's rectangle.
inline constexpr Extended kPreClipMargin = 1 << 24;
inline constexpr WideBox kPreClipBox{-kPreClipMargin, -kPreClipMargin,
                                     kDrawingAreaSize + kPreClipMargin,
                                     kDrawingAreaSize + kPreClipMargin};

// A line from `from` to `to` in the canvas's pen colour, along the true direction between the
// two positions however far off they lie. An end inside the box reaches the canvas unchanged; a
// clipped end is rounded to whole units on the box's border. Inside the area a line with one
// clipped end thus lies within a few millionths of a unit of the true one, a line with both ends
// clipped within half a unit. A line that misses the box is not drawn at all.
void drawWideLine(TCanvas &canvas, WidePoint from, WidePoint to);
