// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/inside_lines.h"

#include <algorithm>

// Out of line, so that the loop gets the registers to itself. The end of one edge is the start
// of the next, in the picture as well: its pixel is carried over. The box of what was drawn is
// taken afterwards in a pass of its own, which costs less than four more values kept in the loop.
std::size_t InsideLines::run(std::span<const TPoint> points, std::size_t first,
                             const Box &inside) const
{
    const TPoint *to = points.data() + first;
    const TPoint *const end = points.data() + points.size();
    TPoint from = to[-1];
    std::uint32_t *pixel = pixelOf(from);
    for (; to != end && inside.contains(*to); ++to) {
        pixel = line(from, *to, pixel);
        from = *to;
    }
    return static_cast<std::size_t>(to - points.data());
}

InsideLines::Span InsideLines::spanOf(std::span<const TPoint> points, std::size_t first,
                                      std::size_t last)
{
    Span span;
    for (std::size_t i = first; i < last; ++i) {
        span.left = std::min(span.left, points[i].X);
        span.right = std::max(span.right, points[i].X);
        span.bottom = std::min(span.bottom, points[i].Y);
        span.top = std::max(span.top, points[i].Y);
    }
    return span;
}
