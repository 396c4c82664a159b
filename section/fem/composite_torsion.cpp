// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/composite_torsion.h"

#include "section/fem/section_rings.h"
#include "section/fem/torsion_levels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace torsion
{
namespace
{

using Extended = long double;

// The rings as corners, where a corner of one ring lies on an edge of another (within a
// rounding of the section's size) made a corner of that edge too: the mesh then has the
// common stretch of the two edges as one constraint, and no constraint runs through a corner.
std::vector<Ring> withCommonCorners(const Rings &rings)
{
    double yMin = INFINITY, yMax = -INFINITY, zMin = INFINITY, zMax = -INFINITY;
    for (const Corner &c : rings.corners()) {
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
        zMin = std::min(zMin, c.z);
        zMax = std::max(zMax, c.z);
    }
    // The tolerance scales with the diagonal of the bounding box: a diagonal of 500 allows a
    // corner to lie 5e-10 off an edge.
    const Extended tolerance = 1e-12L * std::hypot(yMax - yMin, zMax - zMin);
    std::vector<Ring> out;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        Ring &ring = out.emplace_back();
        const auto corners = rings.ring(r);
        for (std::size_t i = 0, n = corners.size(); i < n; ++i) {
            const Corner &a = corners[i];
            const Corner &b = corners[(i + 1) % n];
            ring.push_back({a.y, a.z});
            const Extended dy = static_cast<Extended>(b.y) - a.y,
                           dz = static_cast<Extended>(b.z) - a.z;
            const Extended length2 = dy * dy + dz * dz;
            // An edge of no length would divide by zero below. Its starting corner has already
            // been kept.
            if (!(length2 > 0))
                continue;
            std::vector<std::pair<Extended, Point>> on;
            for (std::size_t s = 0; s < rings.count(); ++s) {
                if (s == r)
                    continue;
                for (const Corner &p : rings.ring(s)) {
                    const Extended py = static_cast<Extended>(p.y) - a.y,
                                   pz = static_cast<Extended>(p.z) - a.z;
                    // t is the position of p along the edge, 0 at a and 1 at b, and `off` its
                    // distance from the edge's line. For a = (0, 0), b = (10, 0) and p = (4, 0), t
                    // = 40 / 100 = 0.4 and off = 0, so p is inserted.
                    const Extended t = (py * dy + pz * dz) / length2;
                    const Extended off = std::fabs(py * dz - pz * dy) / std::sqrt(length2);
                    const bool corner = (p.y == a.y && p.z == a.z) || (p.y == b.y && p.z == b.z);
                    if (!corner && t > 0 && t < 1 && off <= tolerance)
                        on.emplace_back(t, Point{p.y, p.z});
                }
            }
            // Corners are found ring by ring, not along the edge. Unsorted, they would make the
            // outline run back and forth.
            std::sort(on.begin(), on.end(),
                      [](const auto &x, const auto &y) { return x.first < y.first; });
            for (const auto &[t, p] : on) {
                // Several rings may have the same corner on this edge; it is inserted once. The
                // point keeps the other ring's own coordinates, so both rings hold identical
                // values there.
                if (ring.back().y != p.y || ring.back().z != p.z)
                    ring.push_back(p);
            }
        }
    }
    return out;
}

// Where the material lies: at a point, the material of the innermost ring around it.
MaterialLayout layoutOf(const PreparedSection &section, const RingMaterials &materials)
{
    // The depth is the number of rings around a ring, counted along the parent chain: 0 for an
    // outermost ring, 1 for one directly inside it. This needs section.rings in the order of the
    // materials' entries and a chain that ends at kOutside.
    const std::size_t n = section.rings.size();
    std::vector<std::size_t> depth(n, 0);
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t p = materials.parent[r]; p != RingMaterials::kOutside;
             p = materials.parent[p])
            ++depth[r];
    }
    MaterialLayout layout;
    // The function captures copies of the rings, materials and depths, so it stays usable after
    // `section` and `materials` are gone.
    layout.materialAt = [rings = section.rings, inside = materials.inside,
                         depth](const Point &p) -> std::int64_t {
        std::size_t innermost = RingMaterials::kOutside;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            // The depth is compared first, so that the point test runs only for rings that could
            // replace the innermost one found so far.
            if ((innermost == RingMaterials::kOutside || depth[r] > depth[innermost]) &&
                pointInRing(p, rings[r]))
                innermost = r;
        }
        // A hole counts like the outside even when a filled ring surrounds it, because the
        // innermost ring decides.
        if (innermost == RingMaterials::kOutside || inside[innermost] == RingMaterials::kHole)
            return -1;
        return static_cast<std::int64_t>(inside[innermost]);
    };
    for (std::size_t r = 0; r < n; ++r) {
        const bool filled = materials.inside[r] != RingMaterials::kHole;
        const std::size_t parent = materials.parent[r];
        const bool parentFilled =
            parent != RingMaterials::kOutside && materials.inside[parent] != RingMaterials::kHole;
        // A ring changes the filled area only where it changes between material and none. A filled
        // 10 by 10 ring adds 100, a 4 by 4 ring of another material inside it adds 0, and a 2 by 2
        // hole in that one takes off 4, which leaves 96.
        const int sign = (filled ? 1 : 0) - (parentFilled ? 1 : 0);
        layout.area += sign * std::fabs(twiceSignedArea(section.rings[r])) / 2;
    }
    return layout;
}

CompositeResult analyseWith(const Rings &rings, const RingMaterials &materials,
                            const Options &options, SectionFields *fields, std::stop_token stop)
{
    // Both vectors are indexed by ring from here on, so their lengths are checked first.
    if (materials.inside.size() != rings.count() || materials.parent.size() != rings.count())
        throw Error("the materials do not name one for each ring");
    std::size_t reference = RingMaterials::kHole;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const std::size_t m = materials.inside[r];
        if (m != RingMaterials::kHole && m >= materials.materials.size())
            throw Error("ring " + std::to_string(r + 1) + " names a material that is not given");
        // The reference is the material of the first ring that is not a hole. The solver sees only
        // ratios to its moduli, and the results are multiplied by them at the end.
        if (reference == RingMaterials::kHole)
            reference = m;
    }
    if (reference == RingMaterials::kHole)
        throw Error("the section has no material");
    const Material &ref = materials.materials[reference];
    const double G_ref = ref.G(), E_ref = ref.E;
    if (!(G_ref > 0) || !(E_ref > 0) || !std::isfinite(G_ref) || !std::isfinite(E_ref))
        throw Error("the moduli of material " + ref.name + " are not positive numbers");

    MaterialWeights weights;
    bool uniform = true;
    // Every listed material is checked and weighed, also one that no ring uses; such a material
    // with other moduli keeps the weights from being dropped. With a reference E of 200, a
    // material of E = 50 gets the weight 0.25.
    for (const Material &m : materials.materials) {
        if (!(m.E > 0) || !std::isfinite(m.E) || !(m.G() > 0) || !std::isfinite(m.G()))
            throw Error("the moduli of material " + m.name + " are not positive numbers");
        weights.G.push_back(m.G() / G_ref);
        weights.E.push_back(m.E / E_ref);
        uniform = uniform && weights.G.back() == 1 && weights.E.back() == 1;
    }
    // Moduli all alike weigh nothing: the sums are then those of one material, to the digit.
    if (uniform) {
        weights.G.clear();
        weights.E.clear();
    }
    // The common corners are added before the section is prepared. The step adds corners but no
    // rings, so ring r still matches entry r of `materials`.
    const PreparedSection section = prepareSection(withCommonCorners(rings));
    weights.layout = layoutOf(section, materials);

    const Result r = analysePrepared(section, options, fields, std::move(stop), &weights);
    CompositeResult out;
    // The solver's values are relative to the reference, so those that carry a modulus are
    // multiplied by G_ref or E_ref. The shear centre and the relative errors do not depend on that
    // scale and are copied.
    out.GI_T = r.I_T * G_ref;
    out.EI_w = r.I_w * E_ref;
    out.y_M = r.y_M;
    out.z_M = r.z_M;
    out.GA_s_y = r.A_s_y * G_ref;
    out.GA_s_z = r.A_s_z * G_ref;
    out.elements = r.elements;
    out.meshSize = r.meshSize;
    out.GI_T_error = r.estimatedError;
    out.EI_w_error = r.I_w_error;
    out.y_M_error = r.y_M_error;
    out.z_M_error = r.z_M_error;
    out.GA_s_y_error = r.A_s_y_error;
    out.GA_s_z_error = r.A_s_z_error;
    out.parts = r.parts;
    // Finite factors can still overflow when multiplied, so the check follows the scaling.
    const double all[] = {out.GI_T, out.EI_w, out.y_M, out.z_M, out.GA_s_y, out.GA_s_z};
    for (const double value : all) {
        if (!std::isfinite(value))
            throw Error("the torsion values lie beyond the range of a double");
    }
    return out;
}

} // namespace

CompositeResult analyseComposite(const Rings &rings, const RingMaterials &materials,
                                 const Options &options, std::stop_token stop)
{
    return analyseWith(rings, materials, options, nullptr, std::move(stop));
}

CompositeResult analyseComposite(const Rings &rings, const RingMaterials &materials,
                                 const Options &options, SectionFields &fields,
                                 std::stop_token stop)
{
    // The fields are collected in a local object and moved to the caller only after the analysis
    // has returned, so an exception passes before `fields` is touched.
    SectionFields solved;
    const CompositeResult result = analyseWith(rings, materials, options, &solved, std::move(stop));
    fields = std::move(solved);
    return result;
}

} // namespace torsion
