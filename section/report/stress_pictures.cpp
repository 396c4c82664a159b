// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/stress_pictures.h"

#include "section/report/stress_svg.h"
#include "section/text/section_error.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

// The stresses are in the user's force over the square of the corners' length unit.
constexpr const char *kUnit = "F/L\u00b2";

std::string label(const char *symbol, const stress::Extreme &e, char separator,
                  const std::string &corner = {})
{
    std::string text = std::string(symbol) + " = " + readableText(e.value, separator);
    if (e.corner > 0)
        text += " (" + corner + ' ' + std::to_string(e.corner) + ")";
    return text;
}

// The neutral axis σx = 0: through the foot of the perpendicular from the centroid, across
// the gradient.
std::optional<StressLine> neutralAxis(const stress::NormalStress &n)
{
    const double g2 = n.perY * n.perY + n.perZ * n.perZ;
    if (!(g2 > 0))
        return std::nullopt;
    const double t = -n.atCentroid / g2;
    return StressLine{{n.ys + t * n.perY, n.zs + t * n.perZ}, {-n.perZ, n.perY}};
}

std::size_t nearestNode(const std::vector<Corner> &nodes, Corner to)
{
    std::size_t best = 0;
    double distance = INFINITY;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const double d = std::hypot(nodes[i].y - to.y, nodes[i].z - to.z);
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

std::string stressPicture(const Rings &rings, const stress::StressResult &stresses, StressKind kind,
                          char separator, const std::string &corner)
{
    const stress::StressField &field = stresses.field;
    if (field.elements.empty())
        throw SectionError("the stress pictures need the finite elements' mesh; leave out "
                           "--mesh off");
    std::vector<Corner> nodes;
    nodes.reserve(field.nodes.size());
    for (const torsion::Point &p : field.nodes)
        nodes.push_back({p.y, p.z});
    // Each 6-node triangle as its four linear ones: one at each corner and the middle one.
    std::vector<std::array<std::size_t, 3>> triangles;
    triangles.reserve(4 * field.elements.size());
    for (const torsion::Element &e : field.elements) {
        triangles.push_back({e[0], e[3], e[5]});
        triangles.push_back({e[3], e[1], e[4]});
        triangles.push_back({e[5], e[4], e[2]});
        triangles.push_back({e[3], e[4], e[5]});
    }
    std::vector<double> values;
    StressPicture picture;
    picture.unit = kUnit;
    picture.separator = separator;
    switch (kind) {
    case StressKind::Sigma:
        // The exact plane lies between its corner extremes; the nodes' rounding stays there.
        // The corners are nodes, which carry the extremes exactly, so that the colour bar's
        // ends are the values reported.
        values = field.sigma;
        for (double &v : values)
            v = std::clamp(v, stresses.sigmaMin.value, stresses.sigmaMax.value);
        for (const stress::Extreme *e : {&stresses.sigmaMin, &stresses.sigmaMax})
            values[nearestNode(nodes, {e->y, e->z})] = e->value;
        picture.scale = StressScale::Diverging;
        picture.title = "\u03c3x";
        picture.line = neutralAxis(stresses.normal);
        picture.markers = {{{stresses.sigmaMin.y, stresses.sigmaMin.z},
                            label("\u03c3x,min", stresses.sigmaMin, separator, corner)},
                           {{stresses.sigmaMax.y, stresses.sigmaMax.z},
                            label("\u03c3x,max", stresses.sigmaMax, separator, corner)}};
        break;
    case StressKind::Tau:
        values = field.tau;
        picture.title = "|\u03c4|";
        picture.markers = {{{stresses.tauMax.y, stresses.tauMax.z},
                            label("\u03c4max", stresses.tauMax, separator)}};
        for (std::size_t i = 0; i < nodes.size(); ++i)
            picture.arrows.push_back({nodes[i], {field.tauY[i], field.tauZ[i]}});
        break;
    case StressKind::Mises:
        values = field.mises;
        picture.title = "\u03c3v";
        picture.markers = {{{stresses.misesMax.y, stresses.misesMax.z},
                            label("\u03c3v,max", stresses.misesMax, separator)}};
        break;
    }
    picture.field = {nodes, triangles, values};
    return stressSvg(rings, picture);
}
