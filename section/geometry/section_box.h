// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>

// The smallest box with sides parallel to y and z around a section.
struct SectionBox {
    double yMin = 0;
    double yMax = 0;
    double zMin = 0;
    double zMax = 0;
    // The middle, rounded to doubles so that the differences to the corners nearby stay
    // exact: the reference point of the sums, about which a symmetric section sums exactly.
    double middleY() const;
    double middleZ() const;
    bool within(const SectionBox &other) const
    {
        return yMin >= other.yMin && yMax <= other.yMax && zMin >= other.zMin && zMax <= other.zMax;
    }
};

// The box around the points of a range that is not empty (anything with members y and z).
template <class Points> SectionBox boxAround(const Points &points)
{
    auto point = std::begin(points);
    SectionBox box{point->y, point->y, point->z, point->z};
    for (; point != std::end(points); ++point) {
        box.yMin = std::min(box.yMin, point->y);
        box.yMax = std::max(box.yMax, point->y);
        box.zMin = std::min(box.zMin, point->z);
        box.zMax = std::max(box.zMax, point->z);
    }
    return box;
}
