// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/corner.h"
#include "section/report/stress_svg.h"
#include "section/stress/stress.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What the stress pictures of a section of one material and of several have in common: the
// mesh as the picture's linear triangles, the labels of extremes and the line where a plane
// stress or strain is 0.
namespace stress_picture
{

// The stresses are in the user's force over the square of the corners' length unit.
inline constexpr const char *kUnit = "F/L\u00b2";

// The nodes of the finite elements' mesh as corners, and each 6-node triangle as its four
// linear ones: one at each corner and the middle one.
struct LinearMesh {
    std::vector<Corner> nodes;
    std::vector<std::array<std::size_t, 3>> triangles;
};
LinearMesh linearMesh(const stress::StressField &field);

// "σx,min = -12.5 (corner 3)": the symbol, the value in the shortest digits that read back as
// it, and the corner where there is one (Extreme::corner > 0).
std::string extremeLabel(const std::string &symbol, const stress::Extreme &e, char separator,
                         const std::string &corner = {});

// The line where atCentroid + perY (y − ys) + perZ (z − zs) is 0: through the foot of the
// perpendicular from (ys, zs), across the gradient. None for a constant.
std::optional<StressLine> zeroLine(double ys, double zs, double atCentroid, double perY,
                                   double perZ);

// The node nearest `to` among those for which `among` is true (all when `among` is empty);
// of equal distances the first. nodes.size() when none is.
std::size_t nearestNode(std::span<const Corner> nodes, Corner to,
                        const std::vector<bool> &among = {});

} // namespace stress_picture
