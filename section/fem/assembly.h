// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/mesh.h"

#include <Eigen/SparseCore>

#include <cstdint>
#include <stop_token>
#include <vector>

namespace torsion
{

// Area, centroid and the second moments about the centroid of the meshed section, in the
// mesh's unit coordinates: Iy = ∫ z² dA, Iz = ∫ y² dA, Iyz = ∫ y z dA, each weighted with
// the elements' E (mesh.h), and polarG = ∫ G (y² + z²) dA about the same centroid.
struct SectionGeometry {
    double A = 0;
    double yc = 0, zc = 0;
    double Iy = 0, Iz = 0, Iyz = 0;
    double polarG = 0;
};
SectionGeometry sectionGeometry(const Mesh &mesh);

// The stiffness K_ij = ∫ G ∇N_i · ∇N_j dA of the Laplace operator with natural boundary
// conditions (G and E those of the element, mesh.h), and the integrals every load is made of, with
// y, z measured from the centroid. K is singular (a constant on each part of the mesh); the first
// node of each part is pinned by leaving its row and column out, so that `stiffness` (lower
// triangle only) is the symmetric positive definite matrix of the other nodes, unknown[i] being
// node i's row (-1 for a pinned one), while the vectors hold every node.
struct Assembly {
    Eigen::SparseMatrix<double> stiffness;
    Eigen::VectorXd warpingLoad; // ∫ G (z ∂N_i/∂y − y ∂N_i/∂z) dA
    Eigen::VectorXd weight;      // ∫ E N_i dA
    Eigen::VectorXd weightY;     // ∫ E N_i y dA
    Eigen::VectorXd weightZ;     // ∫ E N_i z dA
    MeshParts parts;
    std::vector<std::int32_t> unknown;
};
Assembly assemble(const Mesh &mesh, const SectionGeometry &geometry, std::stop_token stop = {});

} // namespace torsion
