// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/assembly.h"

#include "section/fem/p2_triangle.h"

#include <vector>

namespace torsion
{
namespace
{

using Extended = long double;

// Only the first three of the element's six node indices shape the triangle. Its corners are
// shifted by (yc, zc): passing 0, 0 keeps the mesh's coordinates, passing the centroid gives
// centroidal ones.
P2Triangle triangle(const Mesh &mesh, const Element &e, double yc, double zc)
{
    const Point &a = mesh.nodes[e[0]], &b = mesh.nodes[e[1]], &c = mesh.nodes[e[2]];
    return P2Triangle(a.y - yc, a.z - zc, b.y - yc, b.z - zc, c.y - yc, c.z - zc);
}

} // namespace

SectionGeometry sectionGeometry(const Mesh &mesh)
{
    // The first moments in the unit coordinates, then the second ones about the centroid so
    // that no large parallel-axis terms cancel.
    // A weight of 1 multiplies exactly, so a section of one material gets the same sums.
    Extended A = 0, Sy = 0, Sz = 0;
    // Each element adds its weighted area times the mean of its three corners, which is the exact
    // first moment of a linear triangle. Because the weight is E, the quotient is the E-weighted
    // centroid: equal areas with weights 1 and 3 and centroids at y = 0 and y = 4 give yc = 12 / 4
    // = 3.
    for (std::size_t k = 0; k < mesh.elements.size(); ++k) {
        const P2Triangle t = triangle(mesh, mesh.elements[k], 0, 0);
        const double area = t.area * mesh.eOf(k);
        A += area;
        Sz += static_cast<Extended>(area) * (t.y[0] + t.y[1] + t.y[2]) / 3;
        Sy += static_cast<Extended>(area) * (t.z[0] + t.z[1] + t.z[2]) / 3;
    }
    SectionGeometry g;
    g.A = static_cast<double>(A);
    g.yc = static_cast<double>(Sz / A);
    g.zc = static_cast<double>(Sy / A);
    Extended Iy = 0, Iz = 0, Iyz = 0, polarG = 0;
    for (std::size_t k = 0; k < mesh.elements.size(); ++k) {
        const P2Triangle t = triangle(mesh, mesh.elements[k], g.yc, g.zc);
        const double area = t.area * mesh.eOf(k);
        // `area` already carries E, so the polar sum needs G / E to end up weighted with G alone:
        // E = 2 and G = 0.5 give the ratio 0.25, and 0.25 * 2 = 0.5.
        const Extended ratio = static_cast<Extended>(mesh.gOf(k)) / mesh.eOf(k);
        for (const auto &L : EdgeMidpointRule::points) {
            const Extended y = t.yAt(L), z = t.zAt(L);
            const Extended w = static_cast<Extended>(area) * EdgeMidpointRule::weight;
            Iy += w * z * z;
            Iz += w * y * y;
            Iyz += w * y * z;
            if (!mesh.G.empty())
                polarG += ratio * w * (y * y + z * z);
        }
    }
    g.Iy = static_cast<double>(Iy);
    g.Iz = static_cast<double>(Iz);
    g.Iyz = static_cast<double>(Iyz);
    // With no G given the loop skips the polar sum, and the rounded Iy and Iz are added instead.
    g.polarG = mesh.G.empty() ? g.Iy + g.Iz : static_cast<double>(polarG);
    return g;
}

Assembly assemble(const Mesh &mesh, const SectionGeometry &geometry, std::stop_token stop)
{
    const auto n = static_cast<Eigen::Index>(mesh.nodes.size());
    Assembly out;
    out.warpingLoad = Eigen::VectorXd::Zero(n);
    out.weight = Eigen::VectorXd::Zero(n);
    out.weightY = Eigen::VectorXd::Zero(n);
    out.weightZ = Eigen::VectorXd::Zero(n);

    out.parts = meshParts(mesh);
    out.unknown.assign(mesh.nodes.size(), 0);
    {
        // The first node met of each part gets -1 and the rest are numbered in node order. Nodes
        // of the parts 0, 0, 1, 0, 1 become -1, 0, -1, 1, 2, leaving 5 - 2 = 3 unknowns.
        std::vector<bool> pinned(out.parts.count, false);
        std::int32_t next = 0;
        for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
            if (!pinned[out.parts.of[i]]) {
                pinned[out.parts.of[i]] = true;
                out.unknown[i] = -1;
            } else {
                out.unknown[i] = next++;
            }
        }
    }
    const auto unknowns = static_cast<Eigen::Index>(mesh.nodes.size() - out.parts.count);

    std::vector<Eigen::Triplet<double>> entries;
    // A symmetric 6 by 6 element matrix has 6 * 7 / 2 = 21 entries in one triangle, so this bounds
    // the count and avoids reallocation.
    entries.reserve(mesh.elements.size() * 21);
    std::size_t done = 0;
    for (std::size_t element = 0; element < mesh.elements.size(); ++element) {
        const Element &e = mesh.elements[element];
        if (++done % 4096 == 0 && stop.stop_requested())
            throw Cancelled();
        const P2Triangle t = triangle(mesh, e, geometry.yc, geometry.zc);
        const double G = mesh.gOf(element), E = mesh.eOf(element);
        double k[6][6] = {};
        double f[6] = {};
        // The gradients are linear in y and z, so all integrands here are at most quadratic, and a
        // second-degree rule suffices.
        for (const auto &L : EdgeMidpointRule::points) {
            Shape gy, gz;
            t.gradient(L, gy, gz);
            const double w = t.area * EdgeMidpointRule::weight * G;
            const double y = t.yAt(L), z = t.zAt(L);
            for (std::size_t i = 0; i < 6; ++i) {
                f[i] += w * (z * gy[i] - y * gz[i]);
                for (std::size_t j = 0; j <= i; ++j)
                    k[i][j] += w * (gy[i] * gy[j] + gz[i] * gz[j]);
            }
        }
        double m[6] = {}, my[6] = {}, mz[6] = {};
        // N is quadratic and N times y or z cubic, hence the rule of higher degree than the one
        // for the stiffness.
        for (std::size_t q = 0; q < 6; ++q) {
            const auto &L = DegreeFourRule::points[q];
            const Shape N = P2Triangle::shape(L);
            const double w = t.area * DegreeFourRule::weights[q] * E;
            const double y = t.yAt(L), z = t.zAt(L);
            for (std::size_t i = 0; i < 6; ++i) {
                m[i] += w * N[i];
                my[i] += w * N[i] * y;
                mz[i] += w * N[i] * z;
            }
        }
        for (std::size_t i = 0; i < 6; ++i) {
            const auto row = static_cast<Eigen::Index>(e[i]);
            out.warpingLoad[row] += f[i];
            out.weight[row] += m[i];
            out.weightY[row] += my[i];
            out.weightZ[row] += mz[i];
            const std::int32_t r = out.unknown[e[i]];
            // A pinned node gets no matrix row, but its load entries were added above, because the
            // vectors hold every node.
            if (r < 0)
                continue;
            for (std::size_t j = 0; j < 6; ++j) {
                const std::int32_t c = out.unknown[e[j]];
                // An entry above the diagonal is dropped here, since the same pair comes up again
                // with i and j exchanged.
                if (c < 0 || c > r)
                    continue;
                // The global order of two nodes can differ from their local order, while k is
                // filled only for j <= i. With i = 1 and j = 4 the value is therefore read from
                // k[4][1].
                entries.emplace_back(r, c, i >= j ? k[i][j] : k[j][i]);
            }
        }
    }
    out.stiffness.resize(unknowns, unknowns);
    // Triplets with the same row and column are summed, which joins the contributions of
    // neighbouring elements.
    out.stiffness.setFromTriplets(entries.begin(), entries.end());
    return out;
}

} // namespace torsion
