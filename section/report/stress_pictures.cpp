// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/stress_pictures.h"

#include "section/report/stress_picture_parts.h"
#include "section/report/stress_svg.h"
#include "section/text/section_error.h"

#include <algorithm>
#include <vector>

using stress_picture::extremeLabel;

// Builds the svg of one kind of stress over the section. The mesh is split into linear triangles
// first; the switch then picks the values per node, the title and the labelled extremes, and
// stressSvg draws the result over the rings. Only the normal stress gets a zero line and a
// diverging scale, only the shear stress gets arrows. Without mesh elements it throws a
// SectionError before anything is built.
std::string stressPicture(const Rings &rings, const stress::StressResult &stresses, StressKind kind,
                          char separator, const std::string &corner)
{
    const stress::StressField &field = stresses.field;
    if (field.elements.empty())
        throw SectionError("the stress pictures need the finite elements' mesh; leave out "
                           "--mesh off");
    const stress_picture::LinearMesh mesh = stress_picture::linearMesh(field);
    const std::vector<Corner> &nodes = mesh.nodes;
    std::vector<double> values;
    StressPicture picture;
    picture.unit = stress_picture::kUnit;
    picture.separator = separator;
    switch (kind) {
    case StressKind::Sigma: {
        // The exact plane lies between its corner extremes; the nodes' rounding stays there.
        // The corners are nodes, which carry the extremes exactly, so that the colour bar's
        // ends are the values reported.
        values = field.sigma;
        // If the maximum is 12.5, a node with 12.500000000000002 becomes 12.5. clamp requires that
        // the minimum is not above the maximum.
        for (double &v : values)
            v = std::clamp(v, stresses.sigmaMin.value, stresses.sigmaMax.value);
        for (const stress::Extreme *e : {&stresses.sigmaMin, &stresses.sigmaMax}) {
            const std::size_t node = stress_picture::nearestNode(nodes, {e->y, e->z});
            // nearestNode returns nodes.size() when it finds none, which is no valid index.
            if (node < nodes.size())
                values[node] = e->value;
        }
        picture.scale = StressScale::Diverging;
        picture.title = "\u03c3x";
        const stress::NormalStress &n = stresses.normal;
        // A uniform stress has no gradient and leaves the line empty.
        picture.line = stress_picture::zeroLine(n.ys, n.zs, n.atCentroid, n.perY, n.perZ);
        picture.markers = {{{stresses.sigmaMin.y, stresses.sigmaMin.z},
                            extremeLabel("\u03c3x,min", stresses.sigmaMin, separator, corner)},
                           {{stresses.sigmaMax.y, stresses.sigmaMax.z},
                            extremeLabel("\u03c3x,max", stresses.sigmaMax, separator, corner)}};
        break;
    }
    case StressKind::Tau:
        values = field.tau;
        picture.title = "|\u03c4|";
        picture.markers = {{{stresses.tauMax.y, stresses.tauMax.z},
                            extremeLabel("\u03c4max", stresses.tauMax, separator)}};
        // tauY and tauZ are read by node index and so need an entry for each node.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            picture.arrows.push_back({nodes[i], {field.tauY[i], field.tauZ[i]}});
        break;
    case StressKind::Mises:
        values = field.mises;
        picture.title = "\u03c3v";
        picture.markers = {{{stresses.misesMax.y, stresses.misesMax.z},
                            extremeLabel("\u03c3v,max", stresses.misesMax, separator)}};
        break;
    }
    // Comes after the switch, which fills values; values[i] belongs to nodes[i].
    picture.field = {nodes, mesh.triangles, values};
    return stressSvg(rings, picture);
}
