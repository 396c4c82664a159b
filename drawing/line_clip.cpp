// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/line_clip.h"

#include <algorithm>

namespace
{

enum class Border { None, Left, Right, Bottom, Top };

// Liang-Barsky: the segment is from + t * (to - from) for t in [enter, leave]; each border
// narrows the interval and is remembered as the one that an end was moved onto.
struct ParameterRange {
    Extended enter = 0;
    Extended leave = 1;
    Border enterBorder = Border::None;
    Border leaveBorder = Border::None;

    // Keeps the t with p * t <= q. False when nothing is left.
    bool keepInside(Extended p, Extended q, Border border)
    {
        if (p == 0)
            return q >= 0;
        const Extended t = q / p;
        if (p < 0) {
            if (t > leave)
                return false;
            if (t > enter) {
                enter = t;
                enterBorder = border;
            }
        } else {
            if (t < enter)
                return false;
            if (t < leave) {
                leave = t;
                leaveBorder = border;
            }
        }
        return true;
    }
};

WidePoint pointAt(WidePoint from, WidePoint to, Extended t, Border border, const WideBox &box)
{
    if (border == Border::None)
        return t == 0 ? from : to;
    const Extended dx = to.X - from.X;
    const Extended dy = to.Y - from.Y;
    WidePoint p;
    if (t <= 0.5) {
        p = {from.X + t * dx, from.Y + t * dy};
    } else {
        const Extended back = 1 - t;
        p = {to.X - back * dx, to.Y - back * dy};
    }
    switch (border) {
    case Border::Left:
        p.X = box.Left;
        break;
    case Border::Right:
        p.X = box.Right;
        break;
    case Border::Bottom:
        p.Y = box.Bottom;
        break;
    case Border::Top:
        p.Y = box.Top;
        break;
    case Border::None:
        break;
    }
    // Rounding may leave the other coordinate a hair outside a border it crosses at a corner.
    p.X = std::clamp(p.X, box.Left, box.Right);
    p.Y = std::clamp(p.Y, box.Bottom, box.Top);
    return p;
}

bool inside(WidePoint p, const WideBox &box)
{
    return box.Left <= p.X && p.X <= box.Right && box.Bottom <= p.Y && p.Y <= box.Top;
}

} // namespace

std::optional<std::pair<WidePoint, WidePoint>> clipSegment(WidePoint from, WidePoint to,
                                                           const WideBox &box)
{
    // Both ends inside: the clipping below would keep the whole segment, and it costs four
    // divisions.
    if (inside(from, box) && inside(to, box))
        return std::pair{from, to};
    const Extended dx = to.X - from.X;
    const Extended dy = to.Y - from.Y;
    ParameterRange range;
    if (!range.keepInside(-dx, from.X - box.Left, Border::Left) ||
        !range.keepInside(dx, box.Right - from.X, Border::Right) ||
        !range.keepInside(-dy, from.Y - box.Bottom, Border::Bottom) ||
        !range.keepInside(dy, box.Top - from.Y, Border::Top))
        return std::nullopt;
    return std::pair{pointAt(from, to, range.enter, range.enterBorder, box),
                     pointAt(from, to, range.leave, range.leaveBorder, box)};
}
