// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/stress/shear_field.h"

#include "analysis/extended.h"
#include "section/fem/p2_triangle.h"

#include <algorithm>
#include <cmath>

namespace stress
{
namespace
{

using torsion::Element;
using torsion::P2Triangle;
using torsion::Point;
using torsion::SectionFields;

// The barycentric coordinates of an element's six nodes.
constexpr double kNodeAt[6][3] = {{1, 0, 0},     {0, 1, 0},     {0, 0, 1},
                                  {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}};

// Only the three corners enter, taken relative to the centroid. The shift leaves gradients
// unchanged, but shearAt reads yAt and zAt from this triangle as the lever arms of the torsion
// term, so they have to be measured from the centroid and not from the origin of the unit fields.
P2Triangle unitTriangle(const SectionFields &fields, const Element &e)
{
    const Point &a = fields.nodes[e[0]], &b = fields.nodes[e[1]], &c = fields.nodes[e[2]];
    const Point m = fields.centroid;
    return P2Triangle(a.y - m.y, a.z - m.z, b.y - m.y, b.z - m.z, c.y - m.y, c.z - m.z);
}

// The gradient of a nodal field at L inside the element.
std::array<double, 2> gradientOf(const P2Triangle &t, const Element &e,
                                 const std::vector<double> &u, const double (&L)[3])
{
    torsion::Shape gy, gz;
    t.gradient(L, gy, gz);
    Extended dy = 0, dz = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        dy += static_cast<Extended>(gy[i]) * u[e[i]];
        dz += static_cast<Extended>(gz[i]) * u[e[i]];
    }
    return {static_cast<double>(dy), static_cast<double>(dz)};
}

// The factors that turn the unit fields into stresses in section units (section_fields.h).
struct ShearScale {
    Extended torsion, shear;
};
// Lengths in the unit fields are real lengths over s, so I_T grows with s^4 while the lever arm
// shrinks the result by one s, leaving Mx / (I_T s^3); a shear force spreads over an area, hence 1
// / s^2. With s = 100 the factors are Mx / (I_T * 1e6) and 1e-4.
ShearScale shearScale(const SectionFields &fields, const Forces &forces)
{
    const Extended s = fields.scale;
    return {forces.Mx / (fields.I_T * s * s * s), 1 / (s * s)};
}

// τ inside element `element`; in a section of several materials the unit fields' stresses
// times the element's G over the reference's (section_fields.h).
std::array<double, 2> shearAt(const SectionFields &fields, const Forces &forces,
                              const ShearScale &k, const P2Triangle &t, std::size_t element,
                              const double (&L)[3])
{
    const Element &e = fields.elements[element];
    Extended ty = 0, tz = 0;
    // A force that is zero skips its gradient altogether; the terms of the others simply add up,
    // as the problem is linear.
    if (forces.Mx != 0) {
        const auto w = gradientOf(t, e, fields.omega, L);
        ty += k.torsion * (static_cast<Extended>(w[0]) - t.zAt(L));
        // Plus, because the term subtracted from the gradient is (z, -y).
        tz += k.torsion * (static_cast<Extended>(w[1]) + t.yAt(L));
    }
    if (forces.Vy != 0) {
        const auto g = gradientOf(t, e, fields.psi, L);
        ty += k.shear * forces.Vy * g[0];
        tz += k.shear * forces.Vy * g[1];
    }
    if (forces.Vz != 0) {
        const auto g = gradientOf(t, e, fields.phi, L);
        ty += k.shear * forces.Vz * g[0];
        tz += k.shear * forces.Vz * g[1];
    }
    // G is empty for a section of one material, and the sums then stand as they are.
    if (!fields.G.empty()) {
        const Extended G = fields.G[element];
        ty *= G;
        tz *= G;
    }
    return {static_cast<double>(ty), static_cast<double>(tz)};
}

// Scans from element `first` on and returns the first triangle that holds q, a point in unit
// coordinates. Each barycentric coordinate is a ratio of signed doubled areas, so the triangle may
// run either way round. For corners (0,0), (1,0), (0,1) and q = (0.25, 0.25), twice = 1, l1 = l2 =
// 0.25 and l0 = 0.5; q = (1, 1) gives l0 = -1 and is passed over.
std::optional<Location> locateFrom(const SectionFields &fields, Point q, std::size_t first)
{
    constexpr double slack = 1e-12; // of the unit section's size, about its rounding
    for (std::size_t j = first; j < fields.elements.size(); ++j) {
        const Element &e = fields.elements[j];
        const Point &a = fields.nodes[e[0]], &b = fields.nodes[e[1]], &c = fields.nodes[e[2]];
        const Extended twice = (static_cast<Extended>(b.y) - a.y) * (c.z - a.z) -
                               (static_cast<Extended>(c.y) - a.y) * (b.z - a.z);
        const Extended l1 = ((static_cast<Extended>(q.y) - a.y) * (c.z - a.z) -
                             (static_cast<Extended>(c.y) - a.y) * (q.z - a.z)) /
                            twice;
        const Extended l2 = ((static_cast<Extended>(b.y) - a.y) * (q.z - a.z) -
                             (static_cast<Extended>(q.y) - a.y) * (b.z - a.z)) /
                            twice;
        const Extended l0 = 1 - l1 - l2;
        // The slack lets a point on a shared edge count as inside the elements on both sides
        // despite rounding; locateAll needs this to report every material meeting there.
        if (l0 >= -slack && l1 >= -slack && l2 >= -slack)
            return Location{
                j, {static_cast<double>(l0), static_cast<double>(l1), static_cast<double>(l2)}};
    }
    return std::nullopt;
}

} // namespace

// Fills the nodes, elements and shear stresses of `field`, leaving sigma and mises to the caller.
// One pass sums each element's own stress at its nodes, the next forms the means, and the last
// finds the largest distance between an own value and its mean, which is returned. Without
// shearing forces the stresses and the result are 0.
double shearField(const SectionFields &fields, const Forces &forces, StressField &field)
{
    const std::size_t n = fields.nodes.size();
    field.elements = fields.elements;
    field.nodes.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        field.nodes[i] = {fields.origin.y + fields.scale * fields.nodes[i].y,
                          fields.origin.z + fields.scale * fields.nodes[i].z};
    std::vector<Extended> sumY(n, 0), sumZ(n, 0);
    std::vector<std::uint32_t> count(n, 0);
    // Each element's own τ at its nodes, kept to measure how far the means are from it.
    std::vector<std::array<double, 12>> own(fields.elements.size());
    const ShearScale k = shearScale(fields, forces);
    const bool shears = forces.shears();
    for (std::size_t j = 0; j < fields.elements.size() && shears; ++j) {
        const Element &e = fields.elements[j];
        const P2Triangle t = unitTriangle(fields, e);
        for (std::size_t i = 0; i < 6; ++i) {
            const auto tau = shearAt(fields, forces, k, t, j, kNodeAt[i]);
            own[j][2 * i] = tau[0];
            own[j][2 * i + 1] = tau[1];
            sumY[e[i]] += tau[0];
            sumZ[e[i]] += tau[1];
            ++count[e[i]];
        }
    }
    field.tauY.assign(n, 0);
    field.tauZ.assign(n, 0);
    field.tau.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // Nodes that received nothing, as when no force shears, keep the 0 assigned above instead
        // of dividing by 0.
        if (count[i] > 0) {
            field.tauY[i] = static_cast<double>(sumY[i] / count[i]);
            field.tauZ[i] = static_cast<double>(sumZ[i] / count[i]);
            // The magnitude of the mean vector, not the mean of magnitudes: (3, 0) and (-3, 0)
            // from two elements give 0 here and a spread of 3.
            field.tau[i] = std::hypot(field.tauY[i], field.tauZ[i]);
        }
    }
    double spread = 0;
    for (std::size_t j = 0; j < fields.elements.size() && shears; ++j) {
        for (std::size_t i = 0; i < 6; ++i) {
            const std::uint32_t node = fields.elements[j][i];
            spread = std::max(spread, std::hypot(own[j][2 * i] - field.tauY[node],
                                                 own[j][2 * i + 1] - field.tauZ[node]));
        }
    }
    return spread;
}

// The sign of either argument is irrelevant, as both are squared: sigma = 10 and tau = 10 give
// sqrt(100 + 300) = 20.
double misesOf(double sigma, double tau)
{
    const Extended s = sigma, t = tau;
    return static_cast<double>(extended::sqrt(s * s + 3 * t * t));
}

// Inverse of the node mapping in shearField; points in section coordinates must pass through it
// before locate or locateAll. With origin 10 and scale 100, 60 becomes 0.5.
Point unitPoint(const SectionFields &fields, Point p)
{
    return {(p.y - fields.origin.y) / fields.scale, (p.z - fields.origin.z) / fields.scale};
}

std::optional<Location> locate(const SectionFields &fields, Point q)
{
    return locateFrom(fields, q, 0);
}

// Restarting one past the last hit lists each element at most once, in ascending order; a point at
// a corner yields all the elements around it.
std::vector<Location> locateAll(const SectionFields &fields, Point q)
{
    std::vector<Location> all;
    for (auto at = locateFrom(fields, q, 0); at; at = locateFrom(fields, q, at->element + 1))
        all.push_back(*at);
    return all;
}

// Interpolates the averaged components with the quadratic shape functions, so elements sharing
// nodes agree along their common edge. `at` has to come from the fields that `field` was filled
// from, since its element number indexes the copied element list.
std::array<double, 2> fieldShear(const StressField &field, const Location &at)
{
    const torsion::Shape N = P2Triangle::shape(at.L);
    const Element &e = field.elements[at.element];
    Extended ty = 0, tz = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        ty += static_cast<Extended>(N[i]) * field.tauY[e[i]];
        tz += static_cast<Extended>(N[i]) * field.tauZ[e[i]];
    }
    return {static_cast<double>(ty), static_cast<double>(tz)};
}

// The element's own stress straight from the gradients, without the averaging that fieldShear's
// values carry, so it can differ between neighbours at a shared point.
std::array<double, 2> shearInElement(const torsion::SectionFields &fields, const Forces &forces,
                                     std::size_t element, const double (&L)[3])
{
    return shearAt(fields, forces, shearScale(fields, forces),
                   unitTriangle(fields, fields.elements[element]), element, L);
}

} // namespace stress
