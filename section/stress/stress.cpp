// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/stress/stress.h"

#include "analysis/extended.h"
#include "section/fem/p2_triangle.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

NormalStress normalStress(const SectionValues &v, const Forces &f)
{
    const Extended Iy = v.Iy, Iz = v.Iz, Iyz = v.Iyz;
    const Extended D = Iy * Iz - Iyz * Iyz;
    NormalStress s;
    s.ys = v.ys;
    s.zs = v.zs;
    s.atCentroid = static_cast<double>(static_cast<Extended>(f.N) / v.A);
    // + 0 makes a slope of −0 (no moment) a plain 0 in the reports.
    s.perZ = static_cast<double>((f.My * Iz + f.Mz * Iyz) / D) + 0.0;
    s.perY = static_cast<double>(-(f.Mz * Iy + f.My * Iyz) / D) + 0.0;
    return s;
}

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
ShearScale shearScale(const SectionFields &fields, const Forces &forces)
{
    const Extended s = fields.scale;
    return {forces.Mx / (fields.I_T * s * s * s), 1 / (s * s)};
}

std::array<double, 2> shearAt(const SectionFields &fields, const Forces &forces,
                              const ShearScale &k, const P2Triangle &t, const Element &e,
                              const double (&L)[3])
{
    Extended ty = 0, tz = 0;
    if (forces.Mx != 0) {
        const auto w = gradientOf(t, e, fields.omega, L);
        ty += k.torsion * (static_cast<Extended>(w[0]) - t.zAt(L));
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
    return {static_cast<double>(ty), static_cast<double>(tz)};
}

double misesOf(double sigma, double tau)
{
    const Extended s = sigma, t = tau;
    return static_cast<double>(extended::sqrt(s * s + 3 * t * t));
}

// The corners with the smallest and the largest σx; the first of equal ones.
void cornerExtremes(const NormalStress &normal, const Rings &rings, StressResult &out)
{
    const std::span<const Corner> corners = rings.corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double value = normal.at(corners[i].y, corners[i].z);
        const Extreme here{value, corners[i].y, corners[i].z, i + 1};
        if (i == 0 || value < out.sigmaMin.value)
            out.sigmaMin = here;
        if (i == 0 || value > out.sigmaMax.value)
            out.sigmaMax = here;
    }
}

// The stresses at every node: σx exact, τ the mean of the elements meeting there.
void nodeField(const SectionFields &fields, const NormalStress &normal, const Forces &forces,
               StressResult &out)
{
    StressField &field = out.field;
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
            const auto tau = shearAt(fields, forces, k, t, e, kNodeAt[i]);
            own[j][2 * i] = tau[0];
            own[j][2 * i + 1] = tau[1];
            sumY[e[i]] += tau[0];
            sumZ[e[i]] += tau[1];
            ++count[e[i]];
        }
    }
    field.sigma.resize(n);
    field.tauY.assign(n, 0);
    field.tauZ.assign(n, 0);
    field.tau.assign(n, 0);
    field.mises.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        field.sigma[i] = normal.at(field.nodes[i].y, field.nodes[i].z);
        if (count[i] > 0) {
            field.tauY[i] = static_cast<double>(sumY[i] / count[i]);
            field.tauZ[i] = static_cast<double>(sumZ[i] / count[i]);
            field.tau[i] = std::hypot(field.tauY[i], field.tauZ[i]);
        }
        field.mises[i] = misesOf(field.sigma[i], field.tau[i]);
        const Extreme tauHere{field.tau[i], field.nodes[i].y, field.nodes[i].z, 0};
        const Extreme misesHere{field.mises[i], field.nodes[i].y, field.nodes[i].z, 0};
        if (i == 0 || field.tau[i] > out.tauMax.value)
            out.tauMax = tauHere;
        if (i == 0 || field.mises[i] > out.misesMax.value)
            out.misesMax = misesHere;
    }
    double spread = 0;
    for (std::size_t j = 0; j < fields.elements.size() && shears; ++j) {
        for (std::size_t i = 0; i < 6; ++i) {
            const std::uint32_t node = fields.elements[j][i];
            spread = std::max(spread, std::hypot(own[j][2 * i] - field.tauY[node],
                                                 own[j][2 * i + 1] - field.tauZ[node]));
        }
    }
    out.tauError = out.tauMax.value > 0 ? spread / out.tauMax.value : 0;
}

// The element that holds the unit point q and q's barycentric coordinates in it; a point on
// an edge, within rounding, belongs to the first element that has it.
struct Location {
    std::size_t element;
    double L[3];
};
std::optional<Location> locate(const SectionFields &fields, Point q)
{
    constexpr double slack = 1e-12; // of the unit section's size, about its rounding
    for (std::size_t j = 0; j < fields.elements.size(); ++j) {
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
        if (l0 >= -slack && l1 >= -slack && l2 >= -slack)
            return Location{
                j, {static_cast<double>(l0), static_cast<double>(l1), static_cast<double>(l2)}};
    }
    return std::nullopt;
}

// Whether p is in the material of the rings or on their outline (even-odd over all rings).
bool inRings(const Rings &rings, Point p)
{
    bool inside = false;
    const std::span<const Corner> corners = rings.corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner &a = corners[i], &b = corners[rings.next(i)];
        const Extended cross = (static_cast<Extended>(b.y) - a.y) * (p.z - a.z) -
                               (static_cast<Extended>(p.y) - a.y) * (b.z - a.z);
        if (cross == 0 && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y) &&
            std::min(a.z, b.z) <= p.z && p.z <= std::max(a.z, b.z))
            return true;
        if ((a.z > p.z) != (b.z > p.z) && (cross > 0) == (b.z > a.z))
            inside = !inside;
    }
    return inside;
}

PointStress pointStress(const Rings &rings, const SectionFields *fields, const NormalStress &normal,
                        const StressField &field, Point p)
{
    PointStress out{p.y, p.z, normal.at(p.y, p.z), 0, 0, 0, 0};
    const auto outside = [&] {
        return PointOutside("the point " + pointText({p.y, p.z}) + " lies outside the section");
    };
    if (fields == nullptr || fields->elements.empty()) {
        if (!inRings(rings, p))
            throw outside();
    } else {
        const Point q{(p.y - fields->origin.y) / fields->scale,
                      (p.z - fields->origin.z) / fields->scale};
        const std::optional<Location> at = locate(*fields, q);
        if (!at)
            throw outside();
        if (!field.tauY.empty()) {
            const torsion::Shape N = P2Triangle::shape(at->L);
            const Element &e = fields->elements[at->element];
            Extended ty = 0, tz = 0;
            for (std::size_t i = 0; i < 6; ++i) {
                ty += static_cast<Extended>(N[i]) * field.tauY[e[i]];
                tz += static_cast<Extended>(N[i]) * field.tauZ[e[i]];
            }
            out.tauY = static_cast<double>(ty);
            out.tauZ = static_cast<double>(tz);
        }
    }
    out.tau = std::hypot(out.tauY, out.tauZ);
    out.mises = misesOf(out.sigma, out.tau);
    return out;
}

} // namespace

double NormalStress::at(double y, double z) const
{
    return static_cast<double>(atCentroid + perY * (static_cast<Extended>(y) - ys) +
                               perZ * (static_cast<Extended>(z) - zs));
}

StressResult sectionStresses(const SectionValues &values, const Rings &rings,
                             const torsion::SectionFields *fields, const Forces &forces,
                             std::span<const torsion::Point> at)
{
    StressResult out;
    out.forces = forces;
    out.normal = normalStress(values, forces);
    cornerExtremes(out.normal, rings, out);
    if (fields != nullptr && !fields->elements.empty()) {
        nodeField(*fields, out.normal, forces, out);
    } else {
        // Without τ, σv = |σx|, largest at a corner of σx's extremes.
        const Extreme &far = std::fabs(out.sigmaMin.value) > std::fabs(out.sigmaMax.value)
                                 ? out.sigmaMin
                                 : out.sigmaMax;
        out.misesMax = {std::fabs(far.value), far.y, far.z, 0};
        out.tauMax = {0, out.normal.ys, out.normal.zs, 0};
    }
    for (const Point &p : at)
        out.points.push_back(pointStress(rings, fields, out.normal, out.field, p));
    return out;
}

std::array<double, 2> elementShear(const torsion::SectionFields &fields, const Forces &forces,
                                   std::size_t element, const double (&L)[3])
{
    const Element &e = fields.elements[element];
    return shearAt(fields, forces, shearScale(fields, forces), unitTriangle(fields, e), e, L);
}

} // namespace stress
