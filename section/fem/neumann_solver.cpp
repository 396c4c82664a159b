// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/neumann_solver.h"

#include "section/fem/torsion_values.h"

namespace torsion
{

// The assembly is kept by reference and solve() reads its numbering, so it must outlive the
// solver.
NeumannSolver::NeumannSolver(const Assembly &assembly)
    : assembly_(assembly), partArea_(assembly.parts.count, 0.0)
{
    // The same weights form the sums in removePartMeans(), so dividing by these totals gives true
    // weighted means.
    for (Eigen::Index i = 0; i < assembly.weight.size(); ++i)
        partArea_[assembly.parts.of[static_cast<std::size_t>(i)]] += assembly.weight[i];
    factor_.compute(assembly.stiffness);
    if (factor_.info() != Eigen::Success)
        throw Error("the stiffness matrix of the mesh is not positive definite");
}

Eigen::VectorXd NeumannSolver::solve(const Eigen::VectorXd &load) const
{
    const Eigen::Index n = load.size();
    const auto unknowns = assembly_.stiffness.rows();
    Eigen::VectorXd b(unknowns);
    for (Eigen::Index i = 0; i < n; ++i) {
        // A negative index marks a pinned node. Its equation can be dropped because each part's
        // load sums to zero. b starts uninitialised, so the other nodes must cover every row.
        if (const std::int32_t r = assembly_.unknown[static_cast<std::size_t>(i)]; r >= 0)
            b[r] = load[i];
    }
    const Eigen::VectorXd x = factor_.solve(b);
    Eigen::VectorXd u(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const std::int32_t r = assembly_.unknown[static_cast<std::size_t>(i)];
        u[i] = r >= 0 ? x[r] : 0;
    }
    removePartMeans(u);
    return u;
}

void NeumannSolver::removePartMeans(Eigen::VectorXd &u) const
{
    std::vector<double> sum(partArea_.size(), 0.0);
    for (Eigen::Index i = 0; i < u.size(); ++i)
        sum[assembly_.parts.of[static_cast<std::size_t>(i)]] += assembly_.weight[i] * u[i];
    for (Eigen::Index i = 0; i < u.size(); ++i) {
        const std::uint32_t k = assembly_.parts.of[static_cast<std::size_t>(i)];
        // Weights 1 and 3 with values 4 and 0 give sum 4 over area 4: the values become 3 and −1,
        // whose weighted sum is 0.
        u[i] -= sum[k] / partArea_[k];
    }
}

} // namespace torsion
