// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"

#include <optional>
#include <utility>

// A drawing position in a type wide enough for any scaled coordinate (see scaling.h).
struct WidePoint {
    Extended X = 0;
    Extended Y = 0;
    friend bool operator==(const WidePoint &, const WidePoint &) = default;
};

// A closed box, Left <= Right and Bottom <= Top.
struct WideBox {
    Extended Left = 0;
    Extended Bottom = 0;
    Extended Right = 0;
    Extended Top = 0;
};

// The part of the segment from `from` to `to` that lies in `box`, in the same direction, or
// nothing when the segment misses the box. Both points must be finite with finite differences.
// An end inside the box is returned unchanged (bit for bit). An end moved onto the box lies
// exactly on the border it was moved onto, its other coordinate on the true segment to 80-bit
// precision (measured from the nearer end, so far-off ends of about 1e12 still place it within
// 1e-6) and inside the box. A segment of zero length is kept when its point lies in the box.
std::optional<std::pair<WidePoint, WidePoint>> clipSegment(WidePoint from, WidePoint to,
                                                           const WideBox &box);
