// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/section_fields.h"
#include "section/fem/torsion_values.h"
#include "section/geometry/ring_materials.h"
#include "section/geometry/rings.h"

#include <cstddef>
#include <stop_token>

// Torsion, warping and shear of a section of several materials by the finite elements of
// torsion.h, every element taking the material of the region it lies in (by the rings'
// nesting and RingMaterials::inside). The mesh follows every ring, also rings of different
// materials that share edges or where a corner of one lies on an edge of another.
//
// The model, for a bar whose materials are bonded and plane sections stay plane in bending:
//   ω: div(G ∇ω) = 0 with G ∂ω/∂n = G (z n_y − y n_z) on the outline, and the flux
//      G (∇ω − (z, −y))·n continuous across an interface of two materials;
//   G·I_T = ∫ G (y² + z² + y ∂ω/∂z − z ∂ω/∂y) dA;
//   the shear centre: the pole about which ω is orthogonal, weighted with E, to 1, y and z
//      measured from the E-weighted centroid; E·I_w = ∫ E ω_M² dA about it;
//   the shear functions: τ = G ∇ψ with div(G ∇ψ) = −∂σx/∂x = E times the plane of the
//      bending strain's change (from E·Iy, E·Iz, E·Iyz), no flux through the outline;
//      G·A_s = V² / ∫ |τ|² / G dA, so that a rectangle of one material has 5/6 G A.
// Poisson's ratio enters only through G = E / (2 (1 + ν)) of each material. For a section of
// one material every value is that of torsion::analyse times its G (resp. E), exactly.
namespace torsion
{

// The values in section units; the errors are those of Result (torsion.h), relative (the
// shear centre's over the section's half-diagonal).
struct CompositeResult {
    double GI_T = 0; // torsional stiffness G·I_T
    double EI_w = 0; // warping stiffness E·I_w
    double y_M = 0;  // shear centre, in the caller's coordinates
    double z_M = 0;
    double GA_s_y = 0; // shear stiffness for a force along y
    double GA_s_z = 0; // and along z
    std::size_t elements = 0;
    double meshSize = 0;
    double GI_T_error = 0;
    double EI_w_error = 0;
    double y_M_error = 0;
    double z_M_error = 0;
    double GA_s_y_error = 0;
    double GA_s_z_error = 0;
    std::size_t parts = 1;
};

// Throws Error (as torsion::analyse, and "ring 2 is of no material and in none") and
// Cancelled; `materials` holds one entry per ring of `rings`.
CompositeResult analyseComposite(const Rings &rings, const RingMaterials &materials,
                                 const Options &options = {}, std::stop_token stop = {});

// The same values, with the fields of the mesh they come from in `fields` (section_fields.h:
// the weights are over the moduli of the first ring's material, and `material` indexes
// `materials.materials`). On an exception `fields` is left as it was.
CompositeResult analyseComposite(const Rings &rings, const RingMaterials &materials,
                                 const Options &options, SectionFields &fields,
                                 std::stop_token stop = {});

} // namespace torsion
