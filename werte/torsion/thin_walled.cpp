// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/torsion/thin_walled.h"

#include "werte/torsion/section_rings.h"
#include "werte/torsion/size_field.h"
#include "werte/torsion/wall_thickness.h"

#include <cmath>

namespace torsion
{

std::optional<ThinWalled> thinWalledValues(const std::vector<Ring> &rings)
{
    if (rings.size() != 1)
        return std::nullopt;
    PreparedSection section;
    try {
        section = prepareSection(rings);
    } catch (const Error &) {
        return std::nullopt;
    }
    long double twice = 0;
    for (std::size_t i = 0, n = section.rings[0].size(); i < n; ++i) {
        const Point &a = section.rings[0][i], &b = section.rings[0][(i + 1) % n];
        twice += static_cast<long double>(a.y) * b.z - static_cast<long double>(b.y) * a.z;
    }
    const double area = static_cast<double>(std::fabs(twice) / 2);
    // A wall's two faces each reach half across it; a face of a wall 50 times longer than
    // thick is at least 25 times longer, as a junction may halve it.
    double inWalls = 0;
    long double sum = 0;
    for (const ThinFace &f : thinFaces(section, SizeField::thinLimit)) {
        const double length = std::hypot(f.b.y - f.a.y, f.b.z - f.a.z);
        sum += static_cast<long double>(length) * f.thickness * f.thickness * f.thickness / 6;
        if (length >= 25 * f.thickness)
            inWalls += length * f.thickness / 2;
    }
    if (!(inWalls >= 0.9 * area))
        return std::nullopt;
    const long double s2 = static_cast<long double>(section.scale) * section.scale;
    return ThinWalled{static_cast<double>(sum * s2 * s2)};
}

} // namespace torsion
