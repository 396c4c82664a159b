// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/canvas.h"

#include <string>

// The axes drawn on the main window's client area (window coordinates, y up) along the drawing
// area, which covers x 289..689 and y 76..476: the y axis on the row just below it, the z axis on
// the column just left of it.
inline constexpr TPoint kYAxisFrom{280, 75};
inline constexpr TPoint kYAxisTo{695, 75};
inline constexpr TPoint kZAxisFrom{288, 65};
inline constexpr TPoint kZAxisTo{288, 485};

// Draws the y axis, then the z axis, on the main window's canvas in its current pen colour. It
// sets no colour: the window's pen is never changed and stays at its initial black.
void ZeichneAchsen(TCanvas &formCanvas);

// The caption of both axis labels: the number text of the larger of the running maxima, the
// coordinate that lands on drawing unit 400. The maxima are whole numbers from 0 to 32767, so it
// shows plain digits ("150").
std::string axisLabelText(double ymax, double zmax, char separator);
