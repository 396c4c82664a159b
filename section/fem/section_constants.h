// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/assembly.h"
#include "section/fem/neumann_solver.h"

#include <stop_token>

namespace torsion
{

// The values of torsion.h in the mesh's unit coordinates, the shear centre measured from the
// centroid. Three solutions with the one factorization:
//   ω: K ω = ∫ (z ∂N/∂y − y ∂N/∂z) dA, the weak form of Δω = 0 with ∂ω/∂n = z n_y − y n_z;
//   Ψ, Φ: K Ψ = −∫ g N dA with g = −(Iy y − Iyz z) / D for a unit force along y, and
//         g = (Iyz y − Iz z) / D for one along z (D = Iy Iz − Iyz²), the weak form of
//         ΔΨ = g with no flux through the boundary.
// Then I_T = Iy + Iz − ω·Kω, the shear centre from ∫ ω y dA and ∫ ω z dA, and the shear
// areas from the energy: A_s = 1 / ∫ |∇Ψ|² dA. For a mesh in several parts y, z in the loads
// and the moments are measured from each part's own centroid (torsion.h, Result::parts).
struct UnitConstants {
    double I_T = 0, I_w = 0, y_M = 0, z_M = 0, A_s_y = 0, A_s_z = 0;
};
// The three solutions themselves, for a caller who wants them (section_fields.h).
struct UnitSolutions {
    Eigen::VectorXd omega, psi, phi;
};
UnitConstants sectionConstants(const Mesh &mesh, const SectionGeometry &geometry,
                               const Assembly &assembly, const NeumannSolver &solver,
                               std::stop_token stop = {}, UnitSolutions *solutions = nullptr);

} // namespace torsion
