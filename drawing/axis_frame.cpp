// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/axis_frame.h"

#include "analysis/number_text.h"

#include <algorithm>

// Draws the two axes between fixed end points, and turns the larger maximum into the text of their
// labels.
void ZeichneAchsen(TCanvas &formCanvas)
{
    formCanvas.Line(kYAxisFrom, kYAxisTo);
    formCanvas.Line(kZAxisFrom, kZAxisTo);
}

std::string axisLabelText(double ymax, double zmax, char separator)
{
    return numberText(std::max(ymax, zmax), separator);
}
