// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/element_estimate.h"

#include "section/fem/size_field.h"

#include <algorithm>
#include <cmath>

namespace torsion
{
namespace
{

// An equilateral triangle of edge h has the area √3/4 h²; Delaunay refinement under a size
// bound h makes triangles somewhat smaller than that, about 2.2 times as many (measured on
// the rectangles, walls and tubes of the tests).
constexpr double triangleArea = 0.4330127018922193 / 2.2;

double areaOf(const PreparedSection &section)
{
    long double twice = 0;
    for (const Ring &ring : section.rings) {
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            const Point &a = ring[i], &b = ring[(i + 1) % n];
            twice += static_cast<long double>(a.y) * b.z - static_cast<long double>(b.y) * a.z;
        }
    }
    return static_cast<double>(std::fabs(twice) / 2);
}

} // namespace

double estimatedElements(const PreparedSection &section, const std::vector<ThinFace> &faces,
                         double size, bool walls)
{
    double count = areaOf(section) / (triangleArea * size * size);
    for (const ThinFace &f : faces) {
        const double length = std::hypot(f.b.y - f.a.y, f.b.z - f.a.z);
        const double h = std::min(size, walls ? SizeField::wallFactor * size * 1.25 * f.thickness
                                              : 2 * f.thickness);
        count += length * f.thickness / 2 / (triangleArea * h * h);
    }
    return count;
}

} // namespace torsion
