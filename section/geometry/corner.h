// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One corner of a section: y to the right, z upwards, as the window has them.
struct Corner {
    double y = 0;
    double z = 0;
    friend bool operator==(const Corner &, const Corner &) = default;
};

// The order in which the crossing sweep meets corners: by y, then by z.
inline bool sweepsBefore(const Corner &a, const Corner &b)
{
    return a.y < b.y || (a.y == b.y && a.z < b.z);
}
