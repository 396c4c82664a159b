// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/stress_picture_parts.h"

#include "section/text/value_text.h"

#include <cmath>

namespace stress_picture
{

// Prepares what a stress picture draws: the mesh in linear triangles, the labels, the zero line
// and the node nearest a point. The functions share no state; linearMesh keeps the order of the
// nodes, so values given per node still fit.
LinearMesh linearMesh(const stress::StressField &field)
{
    LinearMesh mesh;
    mesh.nodes.reserve(field.nodes.size());
    for (const torsion::Point &p : field.nodes)
        mesh.nodes.push_back({p.y, p.z});
    mesh.triangles.reserve(4 * field.elements.size());
    for (const torsion::Element &e : field.elements) {
        // Nodes 3, 4 and 5 lie on the edges 0-1, 1-2 and 2-0; all four triangles keep the
        // element's direction.
        mesh.triangles.push_back({e[0], e[3], e[5]});
        mesh.triangles.push_back({e[3], e[1], e[4]});
        mesh.triangles.push_back({e[5], e[4], e[2]});
        mesh.triangles.push_back({e[3], e[4], e[5]});
    }
    return mesh;
}

std::string extremeLabel(const std::string &symbol, const stress::Extreme &e, char separator,
                         const std::string &corner)
{
    std::string text = symbol + " = " + readableText(e.value, separator);
    if (e.corner > 0)
        text += " (" + corner + ' ' + std::to_string(e.corner) + ")";
    return text;
}

std::optional<StressLine> zeroLine(double ys, double zs, double atCentroid, double perY,
                                   double perZ)
{
    const double g2 = perY * perY + perZ * perZ;
    // Written this way round, the test also turns away NaN.
    if (!(g2 > 0))
        return std::nullopt;
    // With 10 at the centroid and slopes 3 and 4, g2 = 25 and t = -0.4: the foot is offset by
    // (-1.2, -1.6), where 10 - 3.6 - 6.4 = 0.
    const double t = -atCentroid / g2;
    return StressLine{{ys + t * perY, zs + t * perZ}, {-perZ, perY}};
}

std::size_t nearestNode(std::span<const Corner> nodes, Corner to, const std::vector<bool> &among)
{
    std::size_t best = nodes.size();
    double distance = INFINITY;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!among.empty() && !among[i])
            continue;
        const double d = std::hypot(nodes[i].y - to.y, nodes[i].z - to.z);
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

} // namespace stress_picture
