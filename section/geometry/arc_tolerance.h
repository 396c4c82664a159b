// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Arcs drawn as chords stand off them by at most a millionth of the drawing's size, unless
// said otherwise: a circle's chords change its torsion constant by (8/3) tolerance / r,
// which this keeps below 1e-5, under the 1e-4 the automatic mesh aims for.
inline constexpr double kArcToleranceParts = 1e6;

// That tolerance for a drawing of this size (the longer side of its box): a division, which
// gives 1e-4 for 100 where a product with 1e-6 would give 9.999999999999999e-05.
inline double defaultArcTolerance(double size)
{
    return size / kArcToleranceParts;
}
