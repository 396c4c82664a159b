#include "drawing/line_clip.h"

#include <algorithm>

namespace
{

// Liang-Barsky: the segment is from + t * (to - from) for t in [enter, leave]; each border
// narrows the interval.
struct ParameterRange {
    Extended enter = 0;
    Extended leave = 1;

    // Keeps the t with p * t <= q. False when nothing is left.
    bool keepInside(Extended p, Extended q)
    {
        if (p == 0)
            return q >= 0;
        const Extended t = q / p;
        if (p < 0) {
            if (t > leave)
                return false;
            enter = std::max(enter, t);
        } else {
            if (t < enter)
                return false;
            leave = std::min(leave, t);
        }
        return true;
    }
};

WidePoint pointAt(WidePoint from, WidePoint to, Extended t, const WideBox &box)
{
    if (t == 0)
        return from;
    if (t == 1)
        return to;
    const Extended dx = to.X - from.X;
    const Extended dy = to.Y - from.Y;
    WidePoint p;
    if (t <= 0.5L) {
        p = {from.X + t * dx, from.Y + t * dy};
    } else {
        const Extended back = 1 - t;
        p = {to.X - back * dx, to.Y - back * dy};
    }
    // Rounding may leave the point a hair outside the border it was moved onto.
    p.X = std::clamp(p.X, box.Left, box.Right);
    p.Y = std::clamp(p.Y, box.Bottom, box.Top);
    return p;
}

} // namespace

std::optional<std::pair<WidePoint, WidePoint>> clipSegment(WidePoint from, WidePoint to,
                                                           const WideBox &box)
{
    const Extended dx = to.X - from.X;
    const Extended dy = to.Y - from.Y;
    ParameterRange range;
    if (!range.keepInside(-dx, from.X - box.Left) || !range.keepInside(dx, box.Right - from.X) ||
        !range.keepInside(-dy, from.Y - box.Bottom) || !range.keepInside(dy, box.Top - from.Y))
        return std::nullopt;
    return std::pair{pointAt(from, to, range.enter, box), pointAt(from, to, range.leave, box)};
}
