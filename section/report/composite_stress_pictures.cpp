// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/composite_stress_pictures.h"

#include "analysis/extended.h"
#include "section/report/stress_picture_parts.h"
#include "section/report/stress_svg.h"
#include "section/text/section_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace
{

using stress_picture::extremeLabel;

// Turns the stress field of a section made of several materials into one SVG picture of σx, |τ| or
// σv. The entry function first has each element's material checked and spread to its nodes, then
// picks the values, markers and scale for the stress asked for, and lastly adds the boundaries and
// material names that every kind shares. The check has to come first, because the helpers for
// boundaries and names index the element materials without testing them again. Everything is
// gathered in one StressPicture, which stressSvg draws.
constexpr std::size_t kNoMaterial = std::numeric_limits<std::size_t>::max();

// The material of each node: that of the elements it belongs to (one, the nodes being split
// where materials meet).
std::vector<std::size_t> nodeMaterials(const stress::CompositeStress &stresses,
                                       const RingMaterials &materials)
{
    const stress::StressField &field = stresses.field;
    // Later loops here and in the other helpers index elementMaterial by element number, so the
    // two arrays must be equally long before any of them runs.
    if (stresses.elementMaterial.size() != field.elements.size())
        throw SectionError("the stress field has " +
                           std::to_string(stresses.elementMaterial.size()) + " materials for " +
                           std::to_string(field.elements.size()) + " elements");
    // A node that no element uses keeps kNoMaterial; it matches no material's number, so the σx
    // case leaves its value alone.
    std::vector<std::size_t> result(field.nodes.size(), kNoMaterial);
    for (std::size_t e = 0; e < field.elements.size(); ++e) {
        const std::size_t m = stresses.elementMaterial[e];
        if (m >= materials.materials.size())
            throw SectionError("element " + std::to_string(e + 1) + " of the stress field is of " +
                               "material " + std::to_string(m + 1) + " of " +
                               std::to_string(materials.materials.size()));
        // Takes in all nodes of the element, not just its corners. Numbers beyond the node array
        // are passed over, and should two elements share a node the later one decides.
        for (const std::uint32_t n : field.elements[e]) {
            if (n < result.size())
                result[n] = m;
        }
    }
    return result;
}

// The mesh's edges between elements of two materials: an element's side, corner to corner,
// that the side of an element of another material covers. The nodes being split there, the
// two sides are found by where their ends lie, which is the same place to the bit.
std::vector<std::array<Corner, 2>> materialBoundaries(const stress::CompositeStress &stresses)
{
    const stress::StressField &field = stresses.field;
    // Keyed by the side's two end points, with the material of the first element that had the
    // side.
    std::map<std::array<double, 4>, std::size_t> sides;
    std::vector<std::array<Corner, 2>> boundaries;
    for (std::size_t e = 0; e < field.elements.size(); ++e) {
        const torsion::Element &element = field.elements[e];
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t a = element[k], b = element[(k + 1) % 3];
            if (a >= field.nodes.size() || b >= field.nodes.size())
                continue; // stressSvg names the element
            Corner from{field.nodes[a].y, field.nodes[a].z};
            Corner to{field.nodes[b].y, field.nodes[b].z};
            // Neighbours may run along their common side in opposite directions, so the ends are
            // put in order of y, then z. A side from (2, 0) to (0, 1) and its reverse both get the
            // key {0, 1, 2, 0}.
            if (std::pair{to.y, to.z} < std::pair{from.y, from.z})
                std::swap(from, to);
            // try_emplace leaves an existing entry as it is, so the second element to reach a side
            // compares its material with the first one's. A side inside one material is found
            // again with an equal material and adds nothing; a side on the outline is met once.
            const auto [side, added] =
                sides.try_emplace({from.y, from.z, to.y, to.z}, stresses.elementMaterial[e]);
            if (!added && side->second != stresses.elementMaterial[e])
                boundaries.push_back({from, to});
        }
    }
    return boundaries;
}

// The markers, those at one point joined into one, so that their labels do not overwrite
// each other (the extremes of two materials often lie at a corner they share).
std::vector<StressMarker> joinedMarkers(const std::vector<StressMarker> &markers)
{
    std::vector<StressMarker> joined;
    for (const StressMarker &marker : markers) {
        // Exact comparison: only markers with identical coordinates merge, and ones that are
        // merely close stay separate.
        const auto same = std::find_if(joined.begin(), joined.end(), [&](const StressMarker &m) {
            return m.at.y == marker.at.y && m.at.z == marker.at.z;
        });
        if (same == joined.end())
            joined.push_back(marker);
        else
            same->label += "; " + marker.label;
    }
    return joined;
}

// Each material's name inside it: at the middle of its element nearest the centroid of its
// area, which for a region that is not convex may lie outside it.
std::vector<StressMarker> materialNames(const stress::CompositeStress &stresses,
                                        const RingMaterials &materials)
{
    const stress::StressField &field = stresses.field;
    struct Middle {
        Corner at;
        Extended area;
    };
    std::vector<Middle> middles;
    middles.reserve(field.elements.size());
    for (const torsion::Element &e : field.elements) {
        if (e[0] >= field.nodes.size() || e[1] >= field.nodes.size() ||
            e[2] >= field.nodes.size()) {
            // The placeholder keeps middles in step with the elements and their materials. Its
            // area of 0 adds nothing to the sums below and bars it from being chosen as the place
            // of a name.
            middles.push_back({{0, 0}, 0});
            continue;
        }
        const torsion::Point &a = field.nodes[e[0]], &b = field.nodes[e[1]], &c = field.nodes[e[2]];
        // Half the cross product of the two sides leaving a: for (0, 0), (4, 0), (0, 3) it is (4 ·
        // 3 − 0 · 0) / 2 = 6. The opposite turning sense gives −6, hence the absolute value when
        // it is stored.
        const Extended area = ((Extended{b.y} - a.y) * (Extended{c.z} - a.z) -
                               (Extended{b.z} - a.z) * (Extended{c.y} - a.y)) /
                              2;
        middles.push_back({{static_cast<double>((Extended{a.y} + b.y + c.y) / 3),
                            static_cast<double>((Extended{a.z} + b.z + c.z) / 3)},
                           extended::fabs(area)});
    }
    std::vector<StressMarker> names;
    for (const stress::MaterialSigma &m : stresses.materials) {
        Extended area = 0, y = 0, z = 0;
        for (std::size_t e = 0; e < middles.size(); ++e) {
            if (stresses.elementMaterial[e] != m.material)
                continue;
            // Sums weighted by area: elements of area 6 at y = 1 and area 2 at y = 5 give (6 + 10)
            // / 8 = 2 for the centroid.
            area += middles[e].area;
            y += middles[e].area * middles[e].at.y;
            z += middles[e].area * middles[e].at.z;
        }
        // A material without elements, or with degenerate ones only, gets no name, and the
        // division below never has a zero divisor. Written as a negation, the test also stops a
        // NaN.
        if (!(area > 0))
            continue;
        const Corner centroid{static_cast<double>(y / area), static_cast<double>(z / area)};
        std::optional<Corner> nearest;
        double distance = INFINITY;
        for (std::size_t e = 0; e < middles.size(); ++e) {
            if (stresses.elementMaterial[e] != m.material || !(middles[e].area > 0))
                continue;
            const double d = std::hypot(middles[e].at.y - centroid.y, middles[e].at.z - centroid.z);
            // The strict comparison keeps the first of equally near elements, and a NaN distance
            // never wins, so nearest can stay empty.
            if (d < distance) {
                distance = d;
                nearest = middles[e].at;
            }
        }
        if (nearest)
            names.push_back({*nearest, materials.materials[m.material].name});
    }
    return names;
}

StressMarker markerAt(const stress::Extreme &e, std::string label)
{
    return {{e.y, e.z}, std::move(label)};
}

} // namespace

std::string compositeStressPicture(const Rings &rings, const RingMaterials &materials,
                                   const stress::CompositeStress &stresses, StressKind kind,
                                   char separator, const std::string &corner)
{
    const stress::StressField &field = stresses.field;
    if (field.elements.empty())
        throw SectionError("the stress pictures need the finite elements' mesh; leave out "
                           "--mesh off");
    // Called for all three kinds because of its checks, although only σx uses the result.
    const std::vector<std::size_t> nodeMaterial = nodeMaterials(stresses, materials);
    const stress_picture::LinearMesh mesh = stress_picture::linearMesh(field);
    const std::vector<Corner> &nodes = mesh.nodes;
    const auto name = [&](const stress::MaterialSigma &m) {
        return materials.materials[m.material].name + ": ";
    };
    std::vector<double> values;
    std::vector<StressMarker> markers;
    StressPicture picture;
    picture.unit = stress_picture::kUnit;
    picture.separator = separator;
    switch (kind) {
    case StressKind::Sigma: {
        // Within a material σx is a plane, which lies between its corner extremes: the
        // nodes' rounding stays there, and the node nearest each extreme carries it exactly,
        // so that the bar's ends are the values reported.
        values = field.sigma;
        // Starts inverted so that the first material replaces both ends: −120 to 80 followed by
        // −30 to 210 ends as −120 to 210.
        std::array<double, 2> range{INFINITY, -INFINITY};
        for (const stress::MaterialSigma &m : stresses.materials) {
            std::vector<bool> own(nodes.size());
            for (std::size_t n = 0; n < nodes.size(); ++n) {
                own[n] = nodeMaterial[n] == m.material;
                // std::clamp needs sigmaMin not to exceed sigmaMax. The limits are the material's
                // own, so a neighbour's range does not cut off the jump at a boundary.
                if (own[n] && n < values.size())
                    values[n] = std::clamp(values[n], m.sigmaMin.value, m.sigmaMax.value);
            }
            // Must follow the clamping of this material's nodes, which works on the computed
            // values. The mask own keeps the search on this material's side of a boundary, where
            // nodes of another material can lie at the same place. If both extremes pick one node,
            // the maximum is what remains.
            for (const stress::Extreme *e : {&m.sigmaMin, &m.sigmaMax}) {
                const std::size_t node = stress_picture::nearestNode(nodes, {e->y, e->z}, own);
                if (node < values.size())
                    values[node] = e->value;
            }
            range = {std::min(range[0], m.sigmaMin.value), std::max(range[1], m.sigmaMax.value)};
            markers.push_back(markerAt(
                m.sigmaMin, name(m) + extremeLabel("\u03c3x,min", m.sigmaMin, separator, corner)));
            markers.push_back(markerAt(
                m.sigmaMax, name(m) + extremeLabel("\u03c3x,max", m.sigmaMax, separator, corner)));
        }
        // Without materials the range would still be the inverted infinite one, so it is left
        // unset.
        if (!stresses.materials.empty())
            picture.range = range;
        picture.scale = StressScale::Diverging;
        picture.title = "\u03c3x";
        const stress::Strain &s = stresses.strain;
        picture.line = stress_picture::zeroLine(s.ys, s.zs, s.atCentroid, s.perY, s.perZ);
        break;
    }
    case StressKind::Tau:
        values = field.tau;
        picture.title = "|\u03c4|";
        for (const stress::MaterialSigma &m : stresses.materials)
            markers.push_back(
                markerAt(m.tauMax, name(m) + extremeLabel("\u03c4max", m.tauMax, separator)));
        // An arrow needs a node and both components of τ, so the shortest of the three arrays sets
        // the count.
        for (std::size_t i = 0; i < nodes.size() && i < field.tauY.size() && i < field.tauZ.size();
             ++i)
            picture.arrows.push_back({nodes[i], {field.tauY[i], field.tauZ[i]}});
        break;
    case StressKind::Mises:
        values = field.mises;
        picture.title = "\u03c3v";
        for (const stress::MaterialSigma &m : stresses.materials)
            markers.push_back(
                markerAt(m.misesMax, name(m) + extremeLabel("\u03c3v,max", m.misesMax, separator)));
        break;
    }
    // Joined only now, when every material has added its markers, since those that coincide
    // usually come from different materials.
    picture.markers = joinedMarkers(markers);
    picture.labelsApart = true;
    picture.boundaries = materialBoundaries(stresses);
    picture.names = materialNames(stresses, materials);
    picture.field = {nodes, mesh.triangles, values};
    return stressSvg(rings, picture);
}
