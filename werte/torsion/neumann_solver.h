// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/torsion/assembly.h"

#include <Eigen/SparseCholesky>

namespace torsion
{

// Solves K u = b for the pure Neumann problems of the section. K is singular with the
// constants as its null space, and every load here is orthogonal to them (Σ b_i = 0, since
// its density integrates to zero over the section). Pinning node 0 makes the remaining matrix
// positive definite; its LDLᵀ Cholesky factorization (fill-reducing AMD order) gives one solution,
// and the constant is then fixed by making the solution's mean over the section zero.
class NeumannSolver
{
public:
    // Throws Error when the matrix is not positive definite (a mesh that fell apart).
    explicit NeumannSolver(const Assembly &assembly);

    Eigen::VectorXd solve(const Eigen::VectorXd &load) const;

private:
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower> factor_;
    const Eigen::VectorXd &weight_;
    double area_;
};

} // namespace torsion
