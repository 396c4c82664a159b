// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/stress/stress_pictures.h"

#include "analysis/extended.h"
#include "werte/stress/stress_svg.h"
#include "werte/value_text.h"
#include "werte/werte_error.h"

#include <array>
#include <cstddef>
#include <vector>

namespace
{

// The linear triangles of six-node elements: the three at the corners and the middle one.
constexpr std::array<std::array<std::size_t, 3>, 4> kQuarters{
    {{0, 3, 5}, {3, 1, 4}, {5, 4, 2}, {3, 4, 5}}};

// Gives text such as "max 41 (corner 3)", with the number written in the reader's decimal
// separator. A corner number of 0 leaves the bracket out, so the label then holds only the word
// and the value.
std::string extremeLabel(const char *which, const stress::Extreme &extreme,
                         const StressPictureWords &words)
{
    std::string label = std::string(which) + ' ' + readableText(extreme.value, words.separator);
    if (extreme.corner > 0)
        label += " (" + words.corner + ' ' + std::to_string(extreme.corner) + ')';
    return label;
}

// σx = 0 where atCentroid + perY (y − ys) + perZ (z − zs) = 0: through the point of that line
// nearest the centroid, across its gradient.
std::optional<StressLine> neutralAxis(const stress::NormalStress &normal)
{
    // With atCentroid = 10, perY = 0, perZ = 2 and zs = 5, squared is 4 and shift is 2.5. The
    // point gets z = 5 − 2.5 · 2 = 0, where 10 + 2 · (0 − 5) = 0 as wanted, and the direction is
    // (−2, 0), parallel to y.
    const Extended gy = normal.perY;
    const Extended gz = normal.perZ;
    const Extended squared = gy * gy + gz * gz;
    // Without a gradient σx is the same everywhere, so no line separates tension from compression,
    // and the division below would be by zero.
    if (squared == 0)
        return std::nullopt;
    const Extended shift = Extended{normal.atCentroid} / squared;
    return StressLine{
        {static_cast<double>(normal.ys - shift * gy), static_cast<double>(normal.zs - shift * gz)},
        {static_cast<double>(-gz), static_cast<double>(gy)}};
}

} // namespace

std::string stressPictureSvg(const stress::StressResult &stresses, const Rings &rings,
                             StressKind kind, const StressPictureWords &words)
{
    const stress::StressField &field = stresses.field;
    if (field.nodes.empty() || field.elements.empty())
        throw WerteError("the stresses have no mesh to draw on");
    std::vector<Corner> nodes;
    nodes.reserve(field.nodes.size());
    for (const torsion::Point &p : field.nodes)
        nodes.push_back({p.y, p.z});
    // The indices point into nodes, which keeps the order of field.nodes, so one value per node
    // serves all triangles that meet there. Ten elements give 40 triangles.
    std::vector<std::array<std::size_t, 3>> triangles;
    triangles.reserve(4 * field.elements.size());
    for (const torsion::Element &e : field.elements) {
        for (const auto &q : kQuarters)
            triangles.push_back({e[q[0]], e[q[1]], e[q[2]]});
    }

    StressPicture picture;
    picture.unit = words.unit;
    picture.separator = words.separator;
    // Points into the caller's result, without a copy. Each case has to set it, since it is
    // dereferenced after the switch; a new StressKind needs a case of its own.
    const std::vector<double> *values = nullptr;
    switch (kind) {
    case StressKind::Sigma:
        values = &field.sigma;
        picture.scale = StressScale::Diverging;
        picture.title = "\u03c3x";
        picture.line = neutralAxis(stresses.normal);
        // Only σx sets the scale, the line and the range here, as it alone has a sign and so two
        // extremes to mark. The other kinds keep the defaults of StressPicture.
        picture.range = std::array{stresses.sigmaMin.value, stresses.sigmaMax.value};
        picture.markers = {{{stresses.sigmaMin.y, stresses.sigmaMin.z},
                            extremeLabel("min", stresses.sigmaMin, words)},
                           {{stresses.sigmaMax.y, stresses.sigmaMax.z},
                            extremeLabel("max", stresses.sigmaMax, words)}};
        break;
    case StressKind::Tau:
        values = &field.tau;
        picture.title = "|\u03c4|";
        picture.markers = {
            {{stresses.tauMax.y, stresses.tauMax.z}, extremeLabel("max", stresses.tauMax, words)}};
        // tauY and tauZ run parallel to the nodes, so the same index gives an arrow its foot and
        // its components.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            picture.arrows.push_back({nodes[i], {field.tauY[i], field.tauZ[i]}});
        break;
    case StressKind::Mises:
        values = &field.mises;
        picture.title = "\u03c3v";
        picture.markers = {{{stresses.misesMax.y, stresses.misesMax.z},
                            extremeLabel("max", stresses.misesMax, words)}};
        break;
    }
    picture.field = {nodes, triangles, *values};
    return stressSvg(rings, picture);
}
