// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"

// The circular segment between a chord of length 1 and its arc, in the chord's own frame: s
// along the chord from its middle, t across it towards the arc. For a chord of length c the
// integrals scale with c^2 (area), c^3 (first moment) and c^4 (second moments); the first
// moment along the chord and the product moment are zero by symmetry.
struct SegmentIntegrals {
    Extended area = 0; // integral of 1
    Extended t = 0;    // integral of t
    Extended ss = 0;   // integral of s^2
    Extended tt = 0;   // integral of t^2
};

// The segment of the arc with bulge `bulge` (see bulge_ring.h); only its size counts, so the
// result is the same for -bulge. Closed forms in the half angle phi = 2 atan |bulge|; below
// phi = 1 their differences cancel digits, and the Taylor series in phi take over, which
// keep every digit down to the flattest arc. Zero for a bulge of 0.
SegmentIntegrals unitSegment(double bulge);

// The same for the half angle phi itself, from 0 to pi: for pieces of an arc, whose bulge a
// double would round.
SegmentIntegrals unitSegmentOfHalfAngle(Extended phi);

// The greatest distance of the arc from its chord of length 1 (the sagitta), |bulge| / 2.
inline Extended unitSagitta(double bulge)
{
    return (bulge < 0 ? -Extended{bulge} : Extended{bulge}) / 2;
}
