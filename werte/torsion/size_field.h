// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/torsion/section_rings.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace torsion
{

// The element size wanted at a point: `size` everywhere, smaller towards re-entrant corners.
// There the warping function behaves like r^λ with λ = π / angle < 1, and a uniform mesh would
// lose the element's order; the size at the corner is size · (size / edge)^(2/λ - 1), which
// makes the corner's share of the energy error shrink like size^4, and grows linearly by
// `grade` per unit of distance from it. A grade of 0.8 keeps that order (the L-section of the
// tests converges like size^3 or better) with little more than half the elements of 0.3.
class SizeField
{
public:
    SizeField(double size, const std::vector<ReentrantCorner> &corners);

    double operator()(double y, double z) const;
    double size() const { return size_; }

    static constexpr double grade = 0.8;

private:
    struct Graded {
        Point at;
        double size;
    };
    std::int64_t cellKey(std::int64_t i, std::int64_t j) const { return i * 0x100000 + j; }

    double size_;
    double cell_;
    std::unordered_map<std::int64_t, std::vector<Graded>> cells_;
};

} // namespace torsion
