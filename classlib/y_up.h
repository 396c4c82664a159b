// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The class library counts y upwards from the bottom of an area, Qt downwards from its top.
// These are the only places where the two meet.

// Row `y` of an area `height` pixels high, counted from the other edge; the same function takes
// a row back.
constexpr int flippedRow(int y, int height)
{
    return height - 1 - y;
}

// Qt's top of a box `boxHeight` high whose lower edge lies `bottom` above the lower edge of an
// area `height` high.
constexpr int topOfBox(int bottom, int boxHeight, int height)
{
    return height - bottom - boxHeight;
}
