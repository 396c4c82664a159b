// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/canvas.h"

// Clears the drawing area: brush, then pen, to the ground colour (white), then `rc` to the whole
// area, its fields in the order Left := 0, Top := 0, Right := 400, Bottom := 400 (Bottom thus
// lies numerically above Top; the fill treats both corners alike), then fills `rc`. All 401 by
// 401 pixels become white, within a repaint's clip rectangle if one is set. Both colours stay
// white on the canvas afterwards.
void LoescheZeichnung(TCanvas &canvas, TRect &rc);
