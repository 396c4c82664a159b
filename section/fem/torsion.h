// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/torsion_values.h"

#include <stop_token>
#include <vector>

// Saint-Venant torsion, warping and shear of a plane section by finite elements: quadratic
// (6-node) triangles on a constrained Delaunay mesh, the sparse symmetric systems solved by a
// Cholesky factorization.
//
// Coordinates: y to the right, z upwards, x = y × z out of the plane, as everywhere in the
// program. With the warping function ω (unit twist, axial displacement u = θ' ω):
//   I_T   = ∫ (y² + z² + y ∂ω/∂z − z ∂ω/∂y) dA, the torsion constant;
//   y_M, z_M the shear centre (Trefftz: the pole about which ω is orthogonal to y and z), in
//           the caller's coordinates;
//   I_w   = ∫ ω_M² dA, the warping constant, with ω_M about the shear centre and of zero mean;
//   A_s_y = V_y² / ∫ |τ|² dA for a shear force V_y along y through the shear centre, A_s_z
//           the same for V_z; a rectangle's are 5/6 of its area.
// The shear stresses are those of the elastic beam with Poisson's ratio ν = 0: then they are
// the gradients τ = ∇Ψ (force along y) and τ = ∇Φ (force along z) of two shear functions with
// ΔΨ, ΔΦ linear and no flux through the boundary, and the shear centre of their resultants is
// exactly Trefftz's.
namespace torsion
{

// Throws Error ("ring 2 has fewer than three corners", "ring 1 has no area", "the rings
// cross or touch", "a corner of ring 1 is not a finite number", "the mesh would need more
// than N elements", ...) and Cancelled; never
// returns a value it could not compute.
Result analyse(const std::vector<Ring> &rings, const Options &options = {},
               std::stop_token stop = {});

} // namespace torsion
