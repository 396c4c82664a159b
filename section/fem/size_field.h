// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/section_rings.h"
#include "section/fem/wall_thickness.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace torsion
{

// The element size wanted at a point, `size` times a function of the geometry alone, so that
// halving `size` halves every element and two levels are truly two meshes:
//  - in a wall of thickness t (thinFaces) it is wallFactor · size · (t + d), d the distance to
//    the wall's face: at the first size (0.2) about one element across, then two, four, ...; a
//    mesh set by the outline instead would hardly change from one size to the next;
//  - towards a re-entrant corner it is smaller. There the warping function behaves like r^λ
//    with λ = π / angle < 1, and a uniform mesh would lose the element's order; the size at
//    the corner is h · (h / ℓ)^(2/λ - 1), h the size the walls ask for there and ℓ the
//    shorter of its edges and its wall's thickness, which makes the corner's share of the
//    energy error shrink like h^4, and grows linearly by `grade` per unit of distance. A grade
//    of 0.8 keeps that order (the L-section of the tests converges like size^3 or better)
//    with little more than half the elements of 0.3.
class SizeField
{
public:
    SizeField(double size, const std::vector<ReentrantCorner> &corners,
              const std::vector<ThinFace> &faces = {});

    double operator()(double y, double z) const;
    double size() const { return size_; }

    static constexpr double grade = 0.8;
    static constexpr double wallFactor = 4.5;
    // Walls at least this thick (unit coordinates) get the full size from the first level on.
    static constexpr double thinLimit = 1 / wallFactor;

private:
    struct Graded {
        Point at;
        double size;
    };
    std::int64_t cellKey(std::int64_t i, std::int64_t j) const { return i * 0x100000 + j; }
    double wallSize(double y, double z) const;

    double size_;
    double cell_;
    std::unordered_map<std::int64_t, std::vector<Graded>> cells_;
    std::vector<ThinFace> faces_;
    std::unique_ptr<FaceGrid> grid_;
};

} // namespace torsion
