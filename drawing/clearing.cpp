// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/clearing.h"

#include "drawing/drawing_area.h"

// Paints the drawing area in the ground colour and leaves the area's corners in the caller's rc.
void LoescheZeichnung(TCanvas &canvas, TRect &rc)
{
    canvas.Brush.Color = kGroundColor;
    canvas.Pen.Color = kGroundColor;
    rc.Left = 0;
    rc.Top = 0;
    rc.Right = kDrawingAreaSize;
    rc.Bottom = kDrawingAreaSize;
    canvas.FillRect(rc);
}
