// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/section_rings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

namespace torsion
{

// Quadratic triangles: corners 0, 1, 2 counter-clockwise, then the edge midpoints 3 (of 0-1),
// 4 (of 1-2) and 5 (of 2-0). The edges are straight.
using Element = std::array<std::uint32_t, 6>;

// For a section of several materials, each element's material (an index of the caller's) and
// the weights of its integrals: G for the stiffness and the torsion load, E for the moments
// and the mass. Without materials all three are empty and every weight is 1.
struct Mesh {
    std::vector<Point> nodes;
    std::vector<Element> elements;
    std::vector<std::uint32_t> material;
    std::vector<double> G, E;

    double gOf(std::size_t element) const { return G.empty() ? 1.0 : G[element]; }
    double eOf(std::size_t element) const { return E.empty() ? 1.0 : E[element]; }
};

// A constrained Delaunay mesh of the prepared section: no edge longer than the size field
// allows (with `walls`, smaller in thin walls, size_field.h; without, `size` but at
// re-entrant corners), no angle below about 20.7° except where the outline forces one. Faces are in
// the section by the parity of the number of rings around them. Throws Error when the rings cross
// or touch, when the mesh would need more than `maxElements` triangles or does not cover the
// section's area, and Cancelled when `stop` is requested.
Mesh meshSection(const PreparedSection &section, double size, std::size_t maxElements,
                 std::stop_token stop, bool walls = true);

// Where the material lies in a section of several materials: the material at a point that
// is on no ring (an index, or -1 for none), the area of all material together, against
// which the mesh is checked, and each material's region as a section of its own
// (material_regions.h), at whose corners and in whose walls the mesh is graded.
struct MaterialLayout {
    std::function<std::int64_t(const Point &)> materialAt;
    long double area = 0;
    std::vector<PreparedSection> regions;
};

// The mesh of meshSection() for a section whose rings may share edges and corners (after a
// corner of one ring on an edge of another has been made a corner of both): each face takes
// the material of its region, every element's material is set, the mesh is graded towards
// the re-entrant corners of each region and, with `walls`, in the thin walls of each region.
Mesh meshMaterials(const PreparedSection &section, const MaterialLayout &layout, double size,
                   std::size_t maxElements, std::stop_token stop, bool walls = true);

// How many meshes meshSection() and meshMaterials() have begun in this process: what a run
// cost, for the tests that hold a refusal to come before any mesh.
std::size_t meshesBegun();

// The pieces the mesh falls into, elements joined by a common node: for each node its piece,
// numbered from 0 in the order of their first nodes.
struct MeshParts {
    std::size_t count = 0;
    std::vector<std::uint32_t> of;
};
MeshParts meshParts(const Mesh &mesh);

// The number of those pieces.
std::size_t connectedParts(const Mesh &mesh);

} // namespace torsion
