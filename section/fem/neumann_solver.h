// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/assembly.h"

#include <Eigen/SparseCholesky>

#include <vector>

namespace torsion
{

// Solves K u = b for the pure Neumann problems of the section. K is singular with a constant
// on each part of the mesh as its null space, and every load here is orthogonal to them (its
// sum over each part is 0, as its density integrates to zero over the part). Pinning one node
// per part makes the remaining matrix positive definite; its LDLᵀ Cholesky factorization
// (fill-reducing AMD order) gives one solution, and the constants are then fixed by making
// the solution's mean over each part zero.
class NeumannSolver
{
public:
    // Throws Error when the matrix is not positive definite (a mesh that fell apart).
    explicit NeumannSolver(const Assembly &assembly);

    Eigen::VectorXd solve(const Eigen::VectorXd &load) const;

    // Makes u's mean over each part zero.
    void removePartMeans(Eigen::VectorXd &u) const;

private:
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower> factor_;
    const Assembly &assembly_;
    std::vector<double> partArea_;
};

} // namespace torsion
