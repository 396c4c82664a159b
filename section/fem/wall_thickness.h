// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/section_rings.h"

#include <cstddef>
#include <vector>

namespace torsion
{

// A boundary edge of the prepared section (unit coordinates) in a wall thinner than the
// limit it was found with: the distance from its midpoint across the material to the face
// opposite it.
struct ThinFace {
    Point a, b;
    double thickness;
};

// The thin faces of the section: for each edge, the nearest other edge that faces it across
// the material (their inward normals more than 120° apart, each on the other's inner side),
// measured from the edge's midpoint; edges whose opposite face is `limit` or farther away
// are left out. A needle's two long edges face each other at its midpoint; the neighbouring
// chords of a polygonised arc do not, nor the two sides of a slot.
std::vector<ThinFace> thinFaces(const PreparedSection &section, double limit);

// The distance from (y, z) to the segment a-b.
double segmentDistance(double y, double z, const Point &a, const Point &b);

// Buckets of faces by the square cells of the unit box [-1, 1]² they come near: a face is in
// every cell that its bounding box, grown by its own reach, overlaps.
class FaceGrid
{
public:
    FaceGrid(const std::vector<ThinFace> &faces, double cell, std::vector<double> reach);
    // The faces whose grown box may hold (y, z).
    const std::vector<std::size_t> &near(double y, double z) const;

private:
    std::size_t index(double coordinate) const;

    double cell_;
    std::size_t cells_;
    std::vector<std::vector<std::size_t>> buckets_;
};

} // namespace torsion
