// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/arc_plain_check.h"

#include <cmath>

namespace
{

// The integrals of 1, y, z, y^2, z^2 and y z over a region, about the origin.
struct Integrals {
    double A = 0, y = 0, z = 0, yy = 0, zz = 0, yz = 0;

    void add(const Integrals &other, double sign)
    {
        A += sign * other.A;
        y += sign * other.y;
        z += sign * other.z;
        yy += sign * other.yy;
        zz += sign * other.zz;
        yz += sign * other.yz;
    }
};

// The triangle of the origin and the chord, as the shoelace formula sums it.
Integrals chordIntegrals(double y1, double z1, double y2, double z2)
{
    const double c = y1 * z2 - y2 * z1;
    return {c / 2,
            c * (y1 + y2) / 6,
            c * (z1 + z2) / 6,
            c * (y1 * y1 + y1 * y2 + y2 * y2) / 12,
            c * (z1 * z1 + z1 * z2 + z2 * z2) / 12,
            c * ((2 * y1 + y2) * z1 + (y1 + 2 * y2) * z2) / 24};
}

// The segment between the chord from (y1, z1) to (y2, z2) and its arc, positive: about the
// centre, x along the axis of symmetry towards the arc and s along the chord, it is the
// sector of half angle phi less the triangle of the centre and the chord.
Integrals segmentIntegrals(double y1, double z1, double y2, double z2, double bulge)
{
    const double dy = y2 - y1;
    const double dz = z2 - z1;
    const double c = std::hypot(dy, dz);
    const double side = bulge < 0 ? -1 : 1;
    const double phi = 2 * std::atan(std::fabs(bulge));
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double R = c / (2 * sinPhi);
    // Towards the arc: to the right of the chord for a positive bulge.
    const double ny = side * dz / c;
    const double nz = -side * dy / c;
    const double ey = dy / c;
    const double ez = dz / c;
    const double cy = (y1 + y2) / 2 - ny * R * cosPhi;
    const double cz = (z1 + z2) / 2 - nz * R * cosPhi;

    const double R2 = R * R;
    const double R4 = R2 * R2;
    const double A = R2 * (phi - sinPhi * cosPhi);
    const double Sx = 2 * R2 * R * sinPhi * sinPhi * sinPhi / 3;
    const double Ixx =
        R4 / 4 * (phi + sinPhi * cosPhi) - R4 * sinPhi * cosPhi * cosPhi * cosPhi / 2;
    const double Iss =
        R4 / 4 * (phi - sinPhi * cosPhi) - R4 * sinPhi * sinPhi * sinPhi * cosPhi / 6;
    // A point of the segment is (cy, cz) + x n + s e; the integrals of x s and of s vanish.
    return {A,
            cy * A + ny * Sx,
            cz * A + nz * Sx,
            cy * cy * A + 2 * cy * ny * Sx + ny * ny * Ixx + ey * ey * Iss,
            cz * cz * A + 2 * cz * nz * Sx + nz * nz * Ixx + ez * ez * Iss,
            cy * cz * A + (cy * nz + cz * ny) * Sx + ny * nz * Ixx + ey * ez * Iss};
}

} // namespace

PlainValues plainArcValues(const std::vector<BulgeRing> &rings, const std::vector<bool> &holes)
{
    Integrals section;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const BulgeRing &ring = rings[r];
        Integrals sums;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const BulgeVertex &from = ring[i];
            const BulgeVertex &to = ring[i + 1 < ring.size() ? i + 1 : 0];
            sums.add(chordIntegrals(from.y, from.z, to.y, to.z), 1);
            // An arc to the right of its chord lies outside a counter-clockwise ring.
            if (from.bulge != 0)
                sums.add(segmentIntegrals(from.y, from.z, to.y, to.z, from.bulge),
                         from.bulge < 0 ? -1 : 1);
        }
        section.add(sums, (sums.A < 0) != holes[r] ? -1 : 1);
    }
    PlainValues plain;
    plain.overflow = !std::isfinite(section.A) || !std::isfinite(section.y) ||
                     !std::isfinite(section.z) || !std::isfinite(section.yy) ||
                     !std::isfinite(section.zz) || !std::isfinite(section.yz);
    plain.A = section.A;
    plain.ys = section.y / section.A;
    plain.zs = section.z / section.A;
    plain.Iy = section.zz - plain.A * plain.zs * plain.zs;
    plain.Iz = section.yy - plain.A * plain.ys * plain.ys;
    plain.Iyz = section.yz - plain.A * plain.ys * plain.zs;
    return plain;
}
