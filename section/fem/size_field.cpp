// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/size_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torsion
{
namespace
{

// Keeps the corner sizes above the rounding of the unit coordinates.
constexpr double smallestSize = 1e-7;

} // namespace

// The wall grid has to be built before the loop over the corners, because wallSize reads it there.
SizeField::SizeField(double size, const std::vector<ReentrantCorner> &corners,
                     const std::vector<ThinFace> &faces)
    : size_(size), cell_(size / grade), faces_(faces)
{
    if (!faces_.empty()) {
        // A face asks for less than `size` only closer than thinLimit - t.
        std::vector<double> reach;
        for (const ThinFace &f : faces_)
            reach.push_back(std::max(0.0, thinLimit - f.thickness));
        grid_ = std::make_unique<FaceGrid>(faces_, thinLimit, std::move(reach));
    }
    for (const ReentrantCorner &c : corners) {
        const double lambda = std::numbers::pi / c.angle;
        const double local = wallSize(c.at.y, c.at.z);
        // Undoes wallSize: on the face itself the distance is 0 and local is wallFactor · size ·
        // t, so the division returns t. Where no wall lowers the size, the shorter edge alone
        // counts.
        const double thickness = local < size ? local / (wallFactor * size) : c.shorterEdge;
        const double ratio = std::min(1.0, local / std::min(c.shorterEdge, thickness));
        // For a 270° corner λ is 2/3 and the exponent 2: away from thin walls, local 0.2 and a
        // shorter edge of 0.5 give the ratio 0.4 and the size 0.2 · 0.16 = 0.032.
        const double at = std::max(smallestSize, local * std::pow(ratio, 2 / lambda - 1));
        if (at >= local)
            continue;
        // Rounding down rather than towards zero keeps -0.1 and 0.1 in different cells.
        const auto i = static_cast<std::int64_t>(std::floor(c.at.y / cell_));
        const auto j = static_cast<std::int64_t>(std::floor(c.at.z / cell_));
        cells_[cellKey(i, j)].push_back({c.at, at});
    }
}

// On the face of a wall 0.05 thick, size 0.2 becomes 4.5 · 0.2 · 0.05 = 0.045; starting from size_
// means a distant face changes nothing.
double SizeField::wallSize(double y, double z) const
{
    double wanted = size_;
    if (!grid_)
        return wanted;
    for (const std::size_t f : grid_->near(y, z)) {
        const ThinFace &face = faces_[f];
        wanted = std::min(wanted, wallFactor * size_ *
                                      (face.thickness + segmentDistance(y, z, face.a, face.b)));
    }
    return wanted;
}

double SizeField::operator()(double y, double z) const
{
    double wanted = wallSize(y, z);
    if (cells_.empty())
        return wanted;
    // A corner further than one cell away grows to the full size before it is reached.
    const auto i = static_cast<std::int64_t>(std::floor(y / cell_));
    const auto j = static_cast<std::int64_t>(std::floor(z / cell_));
    // At size 0.2 a cell is 0.25 wide and 0.8 · 0.25 is 0.2 again, so these nine cells hold every
    // corner that can lower the size.
    for (std::int64_t di = -1; di <= 1; ++di) {
        for (std::int64_t dj = -1; dj <= 1; ++dj) {
            const auto found = cells_.find(cellKey(i + di, j + dj));
            if (found == cells_.end())
                continue;
            for (const Graded &g : found->second)
                wanted = std::min(wanted, g.size + grade * std::hypot(y - g.at.y, z - g.at.z));
        }
    }
    return wanted;
}

} // namespace torsion
