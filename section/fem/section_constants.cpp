// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/section_constants.h"

#include "section/fem/p2_triangle.h"

#include <vector>

namespace torsion
{
namespace
{

using Extended = long double;

// ∫ u² dA of a field given at the nodes; exact, since u² has degree 4.
double squareIntegral(const Mesh &mesh, const Eigen::VectorXd &u)
{
    Extended sum = 0;
    for (std::size_t k = 0; k < mesh.elements.size(); ++k) {
        const Element &e = mesh.elements[k];
        const Point &a = mesh.nodes[e[0]], &b = mesh.nodes[e[1]], &c = mesh.nodes[e[2]];
        // The element's E is folded into its area, so the integral is weighted by E; without
        // materials the factor is 1.
        const double area =
            ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z)) / 2 * mesh.eOf(k);
        double element = 0;
        for (std::size_t q = 0; q < 6; ++q) {
            const Shape N = P2Triangle::shape(DegreeFourRule::points[q]);
            double value = 0;
            for (std::size_t i = 0; i < 6; ++i)
                value += N[i] * u[static_cast<Eigen::Index>(e[i])];
            // The rule's weights add up to 1, so this gathers the mean of u² over the element and
            // the area is multiplied in afterwards: a constant u = 2 gives 4.
            element += DegreeFourRule::weights[q] * value * value;
        }
        sum += static_cast<Extended>(area) * element;
    }
    return static_cast<double>(sum);
}

// Each part's centroid (measured from the section's) and the sums of the parts' second
// moments about their own centroids: what bending takes when the parts bend each on its own.
struct PartBending {
    std::vector<double> yc, zc;
    double Iy = 0, Iz = 0, Iyz = 0;
};

PartBending partBending(const Mesh &mesh, const SectionGeometry &geometry, const MeshParts &parts)
{
    const std::size_t n = parts.count;
    std::vector<Extended> A(n, 0), Sy(n, 0), Sz(n, 0), Iyy(n, 0), Izz(n, 0), Iyz(n, 0);
    for (std::size_t element = 0; element < mesh.elements.size(); ++element) {
        const Element &e = mesh.elements[element];
        // One corner is enough to find the part, since meshParts() joins all six nodes of an
        // element.
        const std::uint32_t k = parts.of[e[0]];
        const Point &a = mesh.nodes[e[0]], &b = mesh.nodes[e[1]], &c = mesh.nodes[e[2]];
        const P2Triangle t(a.y - geometry.yc, a.z - geometry.zc, b.y - geometry.yc,
                           b.z - geometry.zc, c.y - geometry.yc, c.z - geometry.zc);
        // The integrands are at most quadratic in y and z, so the three edge midpoints integrate
        // them exactly.
        for (const auto &L : EdgeMidpointRule::points) {
            const Extended y = t.yAt(L), z = t.zAt(L);
            const Extended w =
                static_cast<Extended>(t.area * mesh.eOf(element)) * EdgeMidpointRule::weight;
            A[k] += w;
            Sz[k] += w * y;
            Sy[k] += w * z;
            Izz[k] += w * y * y;
            Iyy[k] += w * z * z;
            Iyz[k] += w * y * z;
        }
    }
    PartBending out;
    Extended iy = 0, iz = 0, iyz = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // A[k] is the divisor, so every part must hold some weighted area.
        const Extended y = Sz[k] / A[k], z = Sy[k] / A[k];
        out.yc.push_back(static_cast<double>(y));
        out.zc.push_back(static_cast<double>(z));
        // The parallel-axis shift from the section's centroid to the part's own: with A = 2, z = 3
        // and Iyy = 20, the part keeps 20 − 2·9 = 2.
        iy += Iyy[k] - A[k] * z * z;
        iz += Izz[k] - A[k] * y * y;
        iyz += Iyz[k] - A[k] * y * z;
    }
    out.Iy = static_cast<double>(iy);
    out.Iz = static_cast<double>(iz);
    out.Iyz = static_cast<double>(iyz);
    return out;
}

} // namespace

// The mesh, assembly and solver must belong together, as nodes and parts are looked up by the same
// indices in all three. The order is fixed by the data: ω gives the shear centre, and both give
// ω_M; the shear solutions need only the moments and the shifted weights.
UnitConstants sectionConstants(const Mesh &mesh, const SectionGeometry &geometry,
                               const Assembly &assembly, const NeumannSolver &solver,
                               std::stop_token stop, UnitSolutions *solutions)
{
    // One part: its own centroid and moments. Several: each bends about its own centroid,
    // with the curvature they share.
    const PartBending bending = assembly.parts.count == 1
                                    ? PartBending{{0}, {0}, geometry.Iy, geometry.Iz, geometry.Iyz}
                                    : partBending(mesh, geometry, assembly.parts);
    const double Iy = bending.Iy, Iz = bending.Iz, Iyz = bending.Iyz;
    // The determinant of the matrix of second moments; the shear centre and both shear loads
    // divide by it, so the area must not collapse onto a line.
    const double D = Iy * Iz - Iyz * Iyz;
    Eigen::VectorXd weightY = assembly.weightY, weightZ = assembly.weightZ;
    if (assembly.parts.count > 1) {
        for (Eigen::Index i = 0; i < weightY.size(); ++i) {
            const std::uint32_t k = assembly.parts.of[static_cast<std::size_t>(i)];
            // ∫ N (y − yc) dA = ∫ N y dA − yc ∫ N dA. Measured this way the entries of each part
            // sum to zero, which the solver requires of the shear loads built from them.
            weightY[i] -= bending.yc[k] * assembly.weight[i];
            weightZ[i] -= bending.zc[k] * assembly.weight[i];
        }
    }
    UnitConstants out;

    const Eigen::VectorXd omega = solver.solve(assembly.warpingLoad);
    // As K ω equals the load, the product of load and solution is already ω·Kω, without
    // multiplying by the stiffness.
    out.I_T = geometry.polarG - assembly.warpingLoad.dot(omega);

    // Trefftz: the pole M about which ω_M = ω − z_M y + y_M z (+ a constant) is orthogonal to
    // y and z.
    const double omegaY = weightY.dot(omega);
    const double omegaZ = weightZ.dot(omega);
    // These solve the two orthogonality conditions together; with Iyz = 0 they reduce to y_M =
    // −omegaZ / Iy and z_M = omegaY / Iz.
    out.y_M = (Iyz * omegaY - Iz * omegaZ) / D;
    out.z_M = (Iy * omegaY - Iyz * omegaZ) / D;
    if (stop.stop_requested())
        throw Cancelled();

    Eigen::VectorXd omegaM(omega.size());
    for (Eigen::Index i = 0; i < omega.size(); ++i) {
        const Point &p = mesh.nodes[static_cast<std::size_t>(i)];
        // Coordinates are taken from the section's centroid even with several parts: going over to
        // a part's own centroid would only add a constant on that part, which removePartMeans()
        // takes out again.
        omegaM[i] = omega[i] - out.z_M * (p.y - geometry.yc) + out.y_M * (p.z - geometry.zc);
    }
    solver.removePartMeans(omegaM);
    out.I_w = squareIntegral(mesh, omegaM);

    // loadY and loadZ hold ∫ g N dA, hence the minus signs when they are passed to solve().
    const Eigen::VectorXd loadY = -(Iy * weightY - Iyz * weightZ) / D;
    const Eigen::VectorXd loadZ = (Iyz * weightY - Iz * weightZ) / D;
    if (stop.stop_requested())
        throw Cancelled();
    const Eigen::VectorXd psi = solver.solve(-loadY);
    const Eigen::VectorXd phi = solver.solve(-loadZ);
    // Since K Ψ = −loadY, −Ψ·loadY is the energy Ψ·KΨ, and its inverse is the shear area.
    out.A_s_y = 1 / -psi.dot(loadY);
    out.A_s_z = 1 / -phi.dot(loadZ);
    // Filled in last, so a cancelled run leaves the caller's solutions untouched. The ω handed out
    // is the one about the centroid, not ω_M.
    if (solutions != nullptr)
        *solutions = {omega, psi, phi};
    return out;
}

} // namespace torsion
