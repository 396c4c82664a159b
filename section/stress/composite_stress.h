// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/composite_values.h"
#include "section/fem/section_fields.h"
#include "section/geometry/ring_materials.h"
#include "section/geometry/rings.h"
#include "section/stress/forces.h"
#include "section/stress/stress.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// σx of a section of several materials bonded together, plane sections staying plane: the
// strain is a plane, found from N, My, Mz and the stiffnesses of composite_values.h about
// the elastic centroid (ys, zs), D = EIy EIz − EIyz²,
//   ε = N / EA + ((My EIz + Mz EIyz) (z − zs) − (Mz EIy + My EIyz) (y − ys)) / D,
// and in material m σx = E_m ε, which jumps where two materials meet. The signs of the
// forces are those of stress.h, with the elastic centroid for the centroid.
//
// The shear stresses are those of the composite finite elements (composite_torsion.h,
// section_fields.h): in material m, τ = G_m θ' (∇ω − (z, −y)) with G_ref θ' = Mx / I_T of
// the weighted fields, and τ = G_m ∇ψ from Vy and Vz; at a node the mean of the elements of
// that material meeting there, so that τ, like σx, may jump across a material boundary.
// σv = √(σx² + 3 |τ|²) in each material.
namespace stress
{

// ε(y, z) = atCentroid + perY (y − ys) + perZ (z − zs).
struct Strain {
    double ys = 0, zs = 0;
    double atCentroid = 0, perY = 0, perZ = 0;
    double at(double y, double z) const;
};

// The stresses of one material: σx's extremes at the corners of the rings it fills (the
// strain is a plane and what the material fills lies inside them; `corner` as in Extreme,
// 1-based over all rings, of equal values the first), and the largest |τ| and σv over its
// nodes (0 without the finite elements).
struct MaterialSigma {
    std::size_t material = 0; // index into RingMaterials::materials
    Extreme sigmaMin, sigmaMax;
    Extreme tauMax, misesMax;
};

// The stresses at one point asked for, in the material `material` that holds it.
struct CompositePointStress {
    std::size_t point = 0;    // its place among the points asked for, from 0
    std::size_t material = 0; // index into RingMaterials::materials
    PointStress stress;
};

struct CompositeStress {
    Forces forces;
    Strain strain;
    // One for each material that fills a ring, in the order of the materials.
    std::vector<MaterialSigma> materials;
    double tauError = 0; // as StressResult::tauError
    // One row for each point asked for, in their order; a point on the boundary of two
    // materials has a row for each of them, in the order of the materials.
    std::vector<CompositePointStress> points;
    // The field for pictures in section coordinates, as StressField (6-node triangles, one
    // value per node), but with the nodes split where materials meet: every node belongs to
    // elements of one material only, so σx (and τ) may jump across a material boundary.
    // Empty without the finite elements.
    StressField field;
    std::vector<std::uint32_t> elementMaterial; // per element of `field`, into materials
};

// The stresses of the section with the composite values `values` of its `rings` and
// `materials` (preconditions those of compositeValues()) under `forces`, at the points `at`.
// `fields` are those of torsion::analyseComposite for the same rings and materials, or
// nullptr: then τ is 0, which is right only without Vy, Vz and Mx, each material's largest
// σv is its largest |σx| (at that corner, with tauMax 0 there), and the points are placed by
// the rings. A point takes the material of the innermost ring around it; a point on the
// boundary of two materials (within rounding) has a row for each, since σx and τ jump there.
// Throws PointOutside for a point in no material.
CompositeStress compositeStresses(const CompositeValues &values, const Rings &rings,
                                  const RingMaterials &materials,
                                  const torsion::SectionFields *fields, const Forces &forces,
                                  std::span<const torsion::Point> at = {});

} // namespace stress
