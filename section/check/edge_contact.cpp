// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/edge_contact.h"

#include "section/geometry/orientation.h"

#include <algorithm>

namespace
{

struct Segment {
    Corner from;
    Corner to;
    Corner low() const { return sweepsBefore(to, from) ? to : from; }
    Corner high() const { return sweepsBefore(to, from) ? from : to; }
};

Segment edgeOf(const Rings &rings, std::size_t e)
{
    return Segment{rings.corners()[e], rings.corners()[rings.next(e)]};
}

// The corner both edges have, when they are neighbours: its index, or the number of corners.
std::size_t sharedCorner(const Rings &rings, std::size_t e, std::size_t f)
{
    if (rings.next(e) == f)
        return f;
    if (rings.next(f) == e)
        return e;
    return rings.cornerCount();
}

// Collinear segments overlap when the later of their low ends does not lie beyond the
// earlier of their high ends.
bool collinearOverlap(const Segment &s, const Segment &t)
{
    const Corner start = sweepsBefore(s.low(), t.low()) ? t.low() : s.low();
    const Corner end = sweepsBefore(s.high(), t.high()) ? s.high() : t.high();
    return !sweepsBefore(end, start);
}

bool segmentsMeet(const Segment &s, const Segment &t)
{
    const int o1 = orientation(s.from, s.to, t.from);
    const int o2 = orientation(s.from, s.to, t.to);
    if (o1 * o2 > 0)
        return false;
    const int o3 = orientation(t.from, t.to, s.from);
    const int o4 = orientation(t.from, t.to, s.to);
    if (o3 * o4 > 0)
        return false;
    if (o1 == 0 && o2 == 0)
        return collinearOverlap(s, t);
    return true;
}

// For neighbours a -> v -> c on one line: they fold back when a and c lie on the same side
// of v.
bool foldsBack(const Corner &a, const Corner &v, const Corner &c)
{
    return orientation(a, v, c) == 0 && sweepsBefore(a, v) == sweepsBefore(c, v);
}

bool onSegment(const Corner &p, const Segment &s)
{
    return orientation(s.from, s.to, p) == 0 && !sweepsBefore(p, s.low()) &&
           !sweepsBefore(s.high(), p);
}

} // namespace

bool edgesConflict(const Rings &rings, std::size_t e, std::size_t f)
{
    const auto corners = rings.corners();
    const std::size_t shared = sharedCorner(rings, e, f);
    if (shared != rings.cornerCount()) {
        return foldsBack(corners[rings.previous(shared)], corners[shared],
                         corners[rings.next(shared)]);
    }
    return segmentsMeet(edgeOf(rings, e), edgeOf(rings, f));
}

Corner contactPoint(const Rings &rings, std::size_t e, std::size_t f)
{
    const auto corners = rings.corners();
    const std::size_t shared = sharedCorner(rings, e, f);
    if (shared != rings.cornerCount()) {
        // The overlap runs from the shared corner to the nearer of the two far ends.
        const Corner &v = corners[shared];
        const Corner &a = corners[rings.previous(shared)];
        const Corner &c = corners[rings.next(shared)];
        const bool below = sweepsBefore(a, v);
        const bool aNearer = below ? sweepsBefore(c, a) : sweepsBefore(a, c);
        return aNearer ? a : c;
    }
    const Segment s = edgeOf(rings, e);
    const Segment t = edgeOf(rings, f);
    const int o1 = orientation(s.from, s.to, t.from);
    const int o2 = orientation(s.from, s.to, t.to);
    if (o1 == 0 && o2 == 0)
        return sweepsBefore(s.low(), t.low()) ? t.low() : s.low();
    // A corner that lies on the other edge is the contact itself; the first in sweep order
    // when there are several.
    const Corner candidates[] = {s.from, s.to, t.from, t.to};
    const Segment other[] = {t, t, s, s};
    bool found = false;
    Corner best;
    for (int i = 0; i < 4; ++i) {
        if (onSegment(candidates[i], other[i]) && (!found || sweepsBefore(candidates[i], best))) {
            best = candidates[i];
            found = true;
        }
    }
    if (found)
        return best;
    // A proper crossing: the point on s where the signed distances from t's line change sign.
    const Extended d1 = orientationValue(t.from, t.to, s.from);
    const Extended d2 = orientationValue(t.from, t.to, s.to);
    const Extended share = d1 / (d1 - d2);
    return Corner{static_cast<double>(s.from.y + share * (Extended{s.to.y} - s.from.y)),
                  static_cast<double>(s.from.z + share * (Extended{s.to.z} - s.from.z))};
}
