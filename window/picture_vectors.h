// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class TForm1;

// The drawing area's picture as lines and texts rather than pixels, in drawing units (the
// area's own, one per pixel, (0, 0) its lower left pixel, y up): what "Bild exportieren" writes
// as SVG.
struct PictureVectors {
    // Corners 0 .. Anz in order, each placed as the outline's edges place it; none for a corner
    // that has no place (it ends the line there, as it leaves out its edges). Empty when the
    // picture shows no outline of the lists.
    std::vector<std::optional<QPointF>> outline;
    // Where the centroid's marker is, while the picture shows it.
    std::optional<QPointF> centroid;
    // The numbers at the far ends of the axes and at their crossing, as the window shows them.
    QString yAxisNumber;
    QString zAxisNumber;
    QString originNumber;
};

// What the window's picture shows now: the outline of the lists as the last check placed it
// (Anz, MS), the centroid's marker if the picture has it (it stays from "Berechnen" to the next
// drawing), and the axis labels' texts. Lists whose check fails give no outline: their picture
// is not theirs but what was there before.
PictureVectors PictureVectorsOf(const TForm1 &form);
