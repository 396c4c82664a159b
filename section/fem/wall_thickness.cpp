// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/wall_thickness.h"

#include <algorithm>
#include <cmath>

namespace torsion
{
namespace
{

// The prepared corners lie in [-1, 1]² (half-diagonal 1 about the middle of their box).
constexpr double boxLow = -1, boxWidth = 2;

struct Edge {
    Point a, b;
    double ny, nz; // unit inward normal: the material lies on the left of a → b
    double length;
};

std::vector<Edge> edgesOf(const PreparedSection &section)
{
    std::vector<Edge> edges;
    for (const Ring &ring : section.rings) {
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            const Point &a = ring[i], &b = ring[(i + 1) % n];
            const double dy = b.y - a.y, dz = b.z - a.z;
            const double length = std::hypot(dy, dz);
            // Drops the zero-length edge that a repeated closing corner makes: it has no direction
            // to take a normal from.
            if (!(length > 0))
                continue;
            edges.push_back({a, b, -dz / length, dy / length, length});
        }
    }
    return edges;
}

Point closestPoint(double y, double z, const Point &a, const Point &b)
{
    const double dy = b.y - a.y, dz = b.z - a.z;
    const double squared = dy * dy + dz * dz;
    // The projection as a fraction of a → b, then clamped to the ends: for (3, 1) and the segment
    // (0, 0)-(2, 0), t is 6 / 4 = 1.5, so 1, giving (2, 0). A segment of no length yields a.
    double t = squared > 0 ? ((y - a.y) * dy + (z - a.z) * dz) / squared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return {a.y + t * dy, a.z + t * dz};
}

} // namespace

double segmentDistance(double y, double z, const Point &a, const Point &b)
{
    const Point q = closestPoint(y, z, a, b);
    return std::hypot(y - q.y, z - q.z);
}

// `reach` runs parallel to `faces`, and the buckets hold indices into `faces`, not copies. The
// extra cell per side takes the upper border: a cell of 0.5 makes 5 per side, and coordinate 1
// falls in index 4.
FaceGrid::FaceGrid(const std::vector<ThinFace> &faces, double cell, std::vector<double> reach)
    : cell_(cell), cells_(static_cast<std::size_t>(std::ceil(boxWidth / cell)) + 1),
      buckets_(cells_ * cells_)
{
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const ThinFace &face = faces[f];
        const double r = reach[f];
        const std::size_t i0 = index(std::min(face.a.y, face.b.y) - r);
        const std::size_t i1 = index(std::max(face.a.y, face.b.y) + r);
        const std::size_t j0 = index(std::min(face.a.z, face.b.z) - r);
        const std::size_t j1 = index(std::max(face.a.z, face.b.z) + r);
        for (std::size_t i = i0; i <= i1; ++i)
            for (std::size_t j = j0; j <= j1; ++j)
                buckets_[i * cells_ + j].push_back(f);
    }
}

std::size_t FaceGrid::index(double coordinate) const
{
    const double at = std::floor((coordinate - boxLow) / cell_);
    // Written so that NaN gives 0 too, ahead of the cast to an unsigned type, which is undefined
    // for NaN and for -1 or less.
    if (!(at > 0))
        return 0;
    return std::min(cells_ - 1, static_cast<std::size_t>(at));
}

const std::vector<std::size_t> &FaceGrid::near(double y, double z) const
{
    return buckets_[index(y) * cells_ + index(z)];
}

std::vector<ThinFace> thinFaces(const PreparedSection &section, double limit)
{
    const std::vector<Edge> edges = edgesOf(section);
    std::vector<ThinFace> all;
    all.reserve(edges.size());
    // One face per edge in the same order, so that an index from the grid also finds the edge.
    for (const Edge &e : edges)
        all.push_back({e.a, e.b, limit});
    // Any face within `limit` of a midpoint passes through that midpoint's cell or one of its
    // eight neighbours, whose size is `limit`.
    const FaceGrid grid(all, limit, std::vector<double>(all.size(), 0));
    std::vector<ThinFace> thin;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const Edge &e = edges[k];
        const double my = e.a.y / 2 + e.b.y / 2, mz = e.a.z / 2 + e.b.z / 2;
        double nearest = limit;
        for (int di = -1; di <= 1; ++di) {
            for (int dj = -1; dj <= 1; ++dj) {
                // Clamping at the border and faces lying in several cells can bring the same face
                // up again, which does not alter a minimum.
                for (const std::size_t f : grid.near(my + di * limit, mz + dj * limit)) {
                    const Edge &o = edges[f];
                    // -0.5 is the cosine of 120°: parallel faces with opposite normals give -1 and
                    // go on, perpendicular ones give 0 and are skipped.
                    if (f == k || e.ny * o.ny + e.nz * o.nz > -0.5)
                        continue;
                    const Point q = closestPoint(my, mz, o.a, o.b);
                    const double qy = q.y - my, qz = q.z - mz;
                    // The two sides of a slot also give -1 above but fail here, as each lies on
                    // the outer side of the other. Across a strip 0.1 wide both products are 0.1,
                    // and so is the distance.
                    if (!(qy * e.ny + qz * e.nz > 0) || !(-qy * o.ny - qz * o.nz > 0))
                        continue;
                    nearest = std::min(nearest, std::hypot(qy, qz));
                }
            }
        }
        if (nearest < limit)
            thin.push_back({e.a, e.b, nearest});
    }
    return thin;
}

} // namespace torsion
