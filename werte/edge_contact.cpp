// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/edge_contact.h"

#include "werte/orientation.h"

#include <algorithm>

namespace
{

struct Segment {
    Corner from;
    Corner to;
    Corner low() const { return sweepsBefore(to, from) ? to : from; }
    Corner high() const { return sweepsBefore(to, from) ? from : to; }
};

Segment edgeOf(const std::vector<Corner> &corners, std::size_t e)
{
    return Segment{corners[e], corners[(e + 1) % corners.size()]};
}

// The corner both edges have, when they are neighbours: its index, or corners.size().
std::size_t sharedCorner(std::size_t n, std::size_t e, std::size_t f)
{
    if ((e + 1) % n == f)
        return f;
    if ((f + 1) % n == e)
        return e;
    return n;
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

bool edgesConflict(const std::vector<Corner> &corners, std::size_t e, std::size_t f)
{
    const std::size_t n = corners.size();
    const std::size_t shared = sharedCorner(n, e, f);
    if (shared != n) {
        const std::size_t before = (shared + n - 1) % n;
        const std::size_t after = (shared + 1) % n;
        return foldsBack(corners[before], corners[shared], corners[after]);
    }
    return segmentsMeet(edgeOf(corners, e), edgeOf(corners, f));
}

Corner contactPoint(const std::vector<Corner> &corners, std::size_t e, std::size_t f)
{
    const std::size_t n = corners.size();
    const std::size_t shared = sharedCorner(n, e, f);
    if (shared != n) {
        // The overlap runs from the shared corner to the nearer of the two far ends.
        const Corner &v = corners[shared];
        const Corner &a = corners[(shared + n - 1) % n];
        const Corner &c = corners[(shared + 1) % n];
        const bool below = sweepsBefore(a, v);
        const bool aNearer = below ? sweepsBefore(c, a) : sweepsBefore(a, c);
        return aNearer ? a : c;
    }
    const Segment s = edgeOf(corners, e);
    const Segment t = edgeOf(corners, f);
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
