// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/ring_nesting.h"

#include "section/geometry/orientation.h"
#include "section/geometry/section_box.h"

#include <algorithm>

namespace
{

} // namespace

bool insideRing(const Corner &point, std::span<const Corner> ring)
{
    // The winding number of the ring about the point, from the edges that cross the line
    // z = point.z to the right of or through it (Sunday's form of the crossing test).
    int winding = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Corner &p = ring[i];
        const Corner &q = ring[i + 1 < n ? i + 1 : 0];
        if (p.z <= point.z) {
            if (q.z > point.z && orientation(p, q, point) > 0)
                ++winding;
        } else if (q.z <= point.z && orientation(p, q, point) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

std::vector<bool> holesOf(const Rings &rings)
{
    const std::size_t count = rings.count();
    std::vector<bool> holes(count, false);
    if (count == 1)
        return holes;
    std::vector<SectionBox> boxes;
    for (std::size_t r = 0; r < count; ++r)
        boxes.push_back(boxAround(rings.ring(r)));
    for (std::size_t r = 0; r < count; ++r) {
        const Corner &corner = rings.corners()[rings.begin(r)];
        bool hole = false;
        for (std::size_t other = 0; other < count; ++other) {
            if (other != r && boxes[r].within(boxes[other]) &&
                insideRing(corner, rings.ring(other)))
                hole = !hole;
        }
        holes[r] = hole;
    }
    return holes;
}
