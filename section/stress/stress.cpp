// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/stress/stress.h"

#include "section/stress/shear_field.h"

#include "analysis/extended.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace stress
{
namespace
{

using torsion::Point;
using torsion::SectionFields;

// Solves the two moment equations for the slopes of the σx plane, rounding to double only at the
// end. A and D are divisors and must not be 0. With Iyz = 0 the slopes reduce to perZ = My / Iy
// and perY = −Mz / Iz.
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

// The corners with the smallest and the largest σx; the first of equal ones.
void cornerExtremes(const NormalStress &normal, const Rings &rings, StressResult &out)
{
    const std::span<const Corner> corners = rings.corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double value = normal.at(corners[i].y, corners[i].z);
        const Extreme here{value, corners[i].y, corners[i].z, i + 1};
        // The first corner replaces the default 0 whatever its value; otherwise a section wholly
        // in tension would keep a minimum of 0 that no corner has.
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
    // This call fills the nodes and τ, so the node count can be read only after it.
    const double spread = shearField(fields, forces, field);
    const std::size_t n = field.nodes.size();
    field.sigma.resize(n);
    field.mises.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        field.sigma[i] = normal.at(field.nodes[i].y, field.nodes[i].z);
        field.mises[i] = misesOf(field.sigma[i], field.tau[i]);
        const Extreme tauHere{field.tau[i], field.nodes[i].y, field.nodes[i].z, 0};
        const Extreme misesHere{field.mises[i], field.nodes[i].y, field.nodes[i].z, 0};
        if (i == 0 || field.tau[i] > out.tauMax.value)
            out.tauMax = tauHere;
        if (i == 0 || field.mises[i] > out.misesMax.value)
            out.misesMax = misesHere;
    }
    // With τ = 0 at every node the quotient would be 0 / 0, so the error is set to 0.
    out.tauError = out.tauMax.value > 0 ? spread / out.tauMax.value : 0;
}

// Whether p is in the material of the rings or on their outline (even-odd over all rings).
bool inRings(const Rings &rings, Point p)
{
    bool inside = false;
    const std::span<const Corner> corners = rings.corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner &a = corners[i], &b = corners[rings.next(i)];
        // Zero when p lies on the line through a and b; otherwise its sign tells the side of the
        // edge p is on.
        const Extended cross = (static_cast<Extended>(b.y) - a.y) * (p.z - a.z) -
                               (static_cast<Extended>(p.y) - a.y) * (b.z - a.z);
        // The bounding box narrows that line to the edge itself, so that the outline counts as
        // material.
        if (cross == 0 && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y) &&
            std::min(a.z, b.z) <= p.z && p.z <= std::max(a.z, b.z))
            return true;
        // Counts the edges that a ray from p towards +y crosses: for a = (1, 0), b = (1, 2) and p
        // = (0, 1), cross is 2 and the edge rises, so it counts. Comparing with > at both ends
        // counts a corner passed at p's height once and skips horizontal edges.
        if ((a.z > p.z) != (b.z > p.z) && (cross > 0) == (b.z > a.z))
            inside = !inside;
    }
    return inside;
}

// Without elements the rings decide whether p is in the material and τ stays 0; with them the mesh
// decides, and the element found also serves to interpolate τ.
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
        const std::optional<Location> at = locate(*fields, unitPoint(*fields, p));
        if (!at)
            throw outside();
        if (!field.tauY.empty()) {
            const auto tau = fieldShear(field, *at);
            out.tauY = tau[0];
            out.tauZ = tau[1];
        }
    }
    // The magnitude comes from the interpolated components, not from the nodal magnitudes, so that
    // tau agrees with tauY and tauZ.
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

// The order matters: the corner extremes and the nodal field need the normal stress, and the
// points read both that and the field. One point outside throws and no result is returned, not
// even for the points before it.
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
        // Extremes of −80 and 50 give 80 at the corner of the minimum; of equal magnitudes the
        // maximum's corner is taken.
        out.misesMax = {std::fabs(far.value), far.y, far.z, 0};
        out.tauMax = {0, out.normal.ys, out.normal.zs, 0};
    }
    for (const Point &p : at)
        out.points.push_back(pointStress(rings, fields, out.normal, out.field, p));
    return out;
}

// Gives the τ of this one element, whereas the points of sectionStresses get theirs from the nodal
// means.
std::array<double, 2> elementShear(const torsion::SectionFields &fields, const Forces &forces,
                                   std::size_t element, const double (&L)[3])
{
    return shearInElement(fields, forces, element, L);
}

} // namespace stress
