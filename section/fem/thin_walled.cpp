// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/thin_walled.h"

#include "section/fem/section_rings.h"
#include "section/fem/size_field.h"
#include "section/fem/wall_thickness.h"

#include <algorithm>
#include <cmath>

namespace torsion
{

namespace
{

// Positive for a ring with the material on its left, counter-clockwise (prepareSection turns
// holes clockwise).
long double signedArea(const Ring &ring)
{
    long double twice = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const Point &a = ring[i], &b = ring[(i + 1) % n];
        twice += static_cast<long double>(a.y) * b.z - static_cast<long double>(b.y) * a.z;
    }
    return twice / 2;
}

} // namespace

std::optional<ThinWalled> thinWalledValues(const std::vector<Ring> &rings)
{
    if (rings.empty() || rings.size() > 2)
        return std::nullopt;
    PreparedSection section;
    try {
        section = prepareSection(rings);
    } catch (const Error &) {
        return std::nullopt;
    }
    const bool closed = section.rings.size() == 2;
    const long double first = signedArea(section.rings[0]);
    const long double second = closed ? signedArea(section.rings[1]) : 0;
    const long double outer = std::max(first, second), inner = -std::min(first, second);
    // Two rings make a cell only when one is the other's hole, not two parts side by side.
    if (!(outer > 0) || !(inner >= 0))
        return std::nullopt;
    const double area = static_cast<double>(outer - inner);
    // A wall's two faces each reach half across it; a face of a wall 50 times longer than
    // thick is at least 25 times longer, as a junction may halve it.
    double inWalls = 0;
    long double open = 0, circuit = 0;
    for (const ThinFace &f : thinFaces(section, SizeField::thinLimit)) {
        const double length = std::hypot(f.b.y - f.a.y, f.b.z - f.a.z);
        open += static_cast<long double>(length) * f.thickness * f.thickness * f.thickness / 6;
        circuit += static_cast<long double>(length) / (2 * f.thickness);
        if (length >= 25 * f.thickness)
            inWalls += length * f.thickness / 2;
    }
    if (!(inWalls >= 0.9 * area))
        return std::nullopt;
    const long double s2 = static_cast<long double>(section.scale) * section.scale;
    const long double mean = (outer + inner) / 2;
    const long double unit = closed ? 4 * mean * mean / circuit : open;
    return ThinWalled{static_cast<double>(unit * s2 * s2), closed};
}

} // namespace torsion
