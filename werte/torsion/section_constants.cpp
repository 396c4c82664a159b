// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/torsion/section_constants.h"

#include "werte/torsion/p2_triangle.h"

namespace torsion
{
namespace
{

using Extended = long double;

// ∫ u² dA of a field given at the nodes; exact, since u² has degree 4.
double squareIntegral(const Mesh &mesh, const Eigen::VectorXd &u)
{
    Extended sum = 0;
    for (const Element &e : mesh.elements) {
        const Point &a = mesh.nodes[e[0]], &b = mesh.nodes[e[1]], &c = mesh.nodes[e[2]];
        // Built from coordinate differences, so the mesh's coordinates serve without moving them
        // to the centroid.
        const double area = ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z)) / 2;
        double element = 0;
        for (std::size_t q = 0; q < 6; ++q) {
            const Shape N = P2Triangle::shape(DegreeFourRule::points[q]);
            double value = 0;
            for (std::size_t i = 0; i < 6; ++i)
                value += N[i] * u[static_cast<Eigen::Index>(e[i])];
            element += DegreeFourRule::weights[q] * value * value;
        }
        // The rule's weights are relative to the area, which therefore enters once per element.
        sum += static_cast<Extended>(area) * element;
    }
    return static_cast<double>(sum);
}

} // namespace

UnitConstants sectionConstants(const Mesh &mesh, const SectionGeometry &geometry,
                               const Assembly &assembly, const NeumannSolver &solver,
                               std::stop_token stop)
{
    const double Iy = geometry.Iy, Iz = geometry.Iz, Iyz = geometry.Iyz;
    // The determinant of the second moments, a divisor below; it is positive for a section with
    // area.
    const double D = Iy * Iz - Iyz * Iyz;
    UnitConstants out;

    const Eigen::VectorXd omega = solver.solve(assembly.warpingLoad);
    // omega solves K ω = load, so the product equals ∫ |∇ω|² dA, and warping can only lower I_T
    // below Iy + Iz.
    out.I_T = Iy + Iz - assembly.warpingLoad.dot(omega);

    // Trefftz: the pole M about which ω_M = ω − z_M y + y_M z (+ a constant) is orthogonal to
    // y and z.
    const double omegaY = assembly.weightY.dot(omega);
    const double omegaZ = assembly.weightZ.dot(omega);
    // Offsets from the centroid, like the weights they come from. With Iyz = 0 they reduce to y_M
    // = -omegaZ / Iy and z_M = omegaY / Iz.
    out.y_M = (Iyz * omegaY - Iz * omegaZ) / D;
    out.z_M = (Iy * omegaY - Iyz * omegaZ) / D;
    if (stop.stop_requested())
        throw Cancelled();

    Eigen::VectorXd omegaM(omega.size());
    for (Eigen::Index i = 0; i < omega.size(); ++i) {
        const Point &p = mesh.nodes[static_cast<std::size_t>(i)];
        // Nodes are stored in mesh coordinates, so the centroid is subtracted to match the pole.
        omegaM[i] = omega[i] - out.z_M * (p.y - geometry.yc) + out.y_M * (p.z - geometry.zc);
    }
    // Makes the mean over the section zero; a leftover constant would add to the squared integral.
    omegaM.array() -= assembly.weight.dot(omegaM) / assembly.weight.sum();
    out.I_w = squareIntegral(mesh, omegaM);

    // -loadY belongs to a density with first moment 1 along y and 0 along z, and -loadZ to the
    // reverse, even when Iyz is not zero. Measured from the centroid, both sum to zero, as solve
    // requires.
    const Eigen::VectorXd loadY = -(Iy * assembly.weightY - Iyz * assembly.weightZ) / D;
    const Eigen::VectorXd loadZ = (Iyz * assembly.weightY - Iz * assembly.weightZ) / D;
    if (stop.stop_requested())
        throw Cancelled();
    const Eigen::VectorXd psi = solver.solve(-loadY);
    const Eigen::VectorXd phi = solver.solve(-loadZ);
    // psi solves for -loadY, so -psi.dot(loadY) is a positive energy and its reciprocal is
    // positive too.
    out.A_s_y = 1 / -psi.dot(loadY);
    out.A_s_z = 1 / -phi.dot(loadZ);
    return out;
}

} // namespace torsion
