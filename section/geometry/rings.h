// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/corner.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

// A section as closed rings of corners, all corners in one array: ring r holds the corners
// from starts[r] up to starts[r + 1] (the last ring up to the end), in their order, and its
// last corner is joined back to its first. Edge e runs from corner e to the next corner of its
// ring, so a section has as many edges as corners. starts[0] is 0 and the starts rise.
//
// Which ring is a hole is not the rings' business: that follows from their nesting
// (ring_nesting.h), whatever the direction of their corners. A reader of another format (a
// drawing with arcs, say) gives its rings as corners in this form, arcs already divided.
//
// A view: the arrays belong to the caller and must outlive it.
class Rings
{
public:
    Rings(std::span<const Corner> corners, std::span<const std::size_t> starts)
        : corners_(corners), starts_(starts)
    {
    }

    std::span<const Corner> corners() const { return corners_; }
    std::size_t cornerCount() const { return corners_.size(); }
    std::size_t count() const { return starts_.size(); }
    std::size_t begin(std::size_t ring) const { return starts_[ring]; }
    std::size_t end(std::size_t ring) const
    {
        return ring + 1 < starts_.size() ? starts_[ring + 1] : corners_.size();
    }
    std::size_t size(std::size_t ring) const { return end(ring) - begin(ring); }
    std::span<const Corner> ring(std::size_t ring) const
    {
        return corners_.subspan(begin(ring), size(ring));
    }

    // The ring that holds corner i.
    std::size_t ringOf(std::size_t i) const
    {
        return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), i) -
                                        starts_.begin()) -
               1;
    }
    // The corner after i along its ring, and the one before it.
    std::size_t next(std::size_t i) const
    {
        const std::size_t r = ringOf(i);
        return i + 1 < end(r) ? i + 1 : begin(r);
    }
    std::size_t previous(std::size_t i) const
    {
        const std::size_t r = ringOf(i);
        return i > begin(r) ? i - 1 : end(r) - 1;
    }

private:
    std::span<const Corner> corners_;
    std::span<const std::size_t> starts_;
};

// The starts of a section of one ring, and its rings.
inline constexpr std::size_t kOneRing[] = {0};
inline Rings oneRing(std::span<const Corner> corners)
{
    return Rings(corners, kOneRing);
}

// The rings one by one as plain arrays of corners (y, z doubles), for code that takes the
// rings of a section that way.
inline std::vector<std::vector<Corner>> ringCorners(const Rings &rings)
{
    std::vector<std::vector<Corner>> result;
    for (std::size_t r = 0; r < rings.count(); ++r)
        result.emplace_back(rings.ring(r).begin(), rings.ring(r).end());
    return result;
}
