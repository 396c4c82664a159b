// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

// Lines whose ends both lie in a picture of 32-bit pixels, written straight into its bits: the
// canvas's common case, a polygon's outline of many short edges. Everything a line needs is held
// in locals of these inline functions, so that the loop over the edges keeps it in registers; a
// call or a spilled value per edge costs as much as the pixels of a short edge.
class InsideLines
{
public:
    // A closed box of canvas coordinates (y up) inside the picture.
    struct Box {
        std::int64_t left, right, bottom, top;
        bool contains(TPoint p) const
        {
            return static_cast<std::uint64_t>(p.X - left) <=
                       static_cast<std::uint64_t>(right - left) &&
                   static_cast<std::uint64_t>(p.Y - bottom) <=
                       static_cast<std::uint64_t>(top - bottom);
        }
    };

    // The box spanned by some points; none while left > right.
    struct Span {
        std::int32_t left = INT32_MAX, right = INT32_MIN, bottom = INT32_MAX, top = INT32_MIN;
        bool any() const { return left <= right; }
    };

    // `bottomRow`: the picture's pixels of canvas row 0 (its last row); `pixelsPerLine`: the
    // pixels from one row to the next.
    InsideLines(std::uint32_t *bottomRow, qsizetype pixelsPerLine, std::uint32_t argb)
        : pixelsPerLine_(pixelsPerLine), bottomRow_(bottomRow), argb_(argb)
    {
    }

    // The pixels drawLine chooses, by Bresenham's loop in 32 bits: along the major axis (x when
    // both extents are equal) one pixel per step, the minor coordinate carried in a remainder
    // against 2 * length. The remainder starts one lower for a falling line, so that a half goes
    // upwards in both directions. Returns the pixel of `b`.
    std::uint32_t *line(TPoint a, TPoint b) const { return line(a, b, pixelOf(a)); }

    // Draws the edges from points[i - 1] to points[i], from i = first on, for as long as
    // points[i] lies in `inside`; points[first - 1] must lie there too. Returns the first i not
    // drawn (points.size() when every edge was).
    std::size_t run(std::span<const TPoint> points, std::size_t first, const Box &inside) const;

    // The box spanned by points[first] to points[last - 1].
    static Span spanOf(std::span<const TPoint> points, std::size_t first, std::size_t last);

private:
    std::uint32_t *pixelOf(TPoint p) const { return bottomRow_ - p.Y * pixelsPerLine_ + p.X; }

    // `pixel` is that of `a`. The minor step is taken without a branch: along a short edge it
    // is as hard to predict as a coin.
    std::uint32_t *line(TPoint a, TPoint b, std::uint32_t *pixel) const
    {
        const int dx = b.X - a.X;
        const int dy = b.Y - a.Y;
        const int adx = dx < 0 ? -dx : dx;
        const int ady = dy < 0 ? -dy : dy;
        const bool xMajor = adx >= ady;
        const int length = xMajor ? adx : ady;
        const int twiceMinor = 2 * (xMajor ? ady : adx);
        const int twiceLength = 2 * length;
        // A row up in the canvas is a row back in the picture.
        const qsizetype right = dx < 0 ? -1 : 1;
        const qsizetype up = dy < 0 ? pixelsPerLine_ : -pixelsPerLine_;
        const qsizetype majorStep = xMajor ? right : up;
        const qsizetype minorStep = xMajor ? up : right;

        int remainder = length - ((xMajor ? dy : dx) < 0 ? 1 : 0);
        *pixel = argb_;
        for (int i = 0; i < length; ++i) {
            remainder += twiceMinor;
            const bool carry = remainder >= twiceLength;
            pixel += majorStep + (carry ? minorStep : 0);
            remainder -= carry ? twiceLength : 0;
            *pixel = argb_;
        }
        return pixel;
    }

    qsizetype pixelsPerLine_;
    std::uint32_t *bottomRow_; // the picture's row of canvas y = 0
    std::uint32_t argb_;
};
