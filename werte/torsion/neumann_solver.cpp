// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/torsion/neumann_solver.h"

#include "werte/torsion/torsion.h"

namespace torsion
{

// Factors the stiffness matrix once, so that each solve costs only substitutions. The assembly
// must outlive the solver, which keeps a reference to its weights; they sum to the area because
// the shape functions add to one.
NeumannSolver::NeumannSolver(const Assembly &assembly)
    : weight_(assembly.weight), area_(assembly.weight.sum())
{
    factor_.compute(assembly.stiffness);
    if (factor_.info() != Eigen::Success)
        throw Error("the stiffness matrix of the mesh is not positive definite");
}

Eigen::VectorXd NeumannSolver::solve(const Eigen::VectorXd &load) const
{
    const Eigen::Index n = load.size();
    Eigen::VectorXd u(n);
    u[0] = 0;
    u.tail(n - 1) = factor_.solve(load.tail(n - 1));
    u.array() -= weight_.dot(u) / area_;
    return u;
}

} // namespace torsion
