// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/check/ring_nesting.h"
#include "section/elastic/section_values.h"
#include "section/fem/section_fields.h"
#include "section/geometry/corner.h"
#include "section/geometry/rings.h"
#include "section/stress/stress.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// A section with its exact values and, when meshed, its finite-element fields, as the
// stresses take them.
namespace fixture
{

using Outline = std::vector<Corner>;

// Counter-clockwise, lower left corner at (y0, z0).
inline Outline rectangle(double b, double h, double y0 = 0, double z0 = 0)
{
    return {{y0, z0}, {y0 + b, z0}, {y0 + b, z0 + h}, {y0, z0 + h}};
}

// n corners on a circle of radius r about (y0, z0), the first at angle 0.
inline Outline circle(int n, double r, double y0 = 0, double z0 = 0)
{
    Outline ring;
    for (int i = 0; i < n; ++i) {
        const double phi = 2 * std::numbers::pi * i / n;
        ring.push_back({y0 + r * std::cos(phi), z0 + r * std::sin(phi)});
    }
    return ring;
}

struct Section {
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    SectionValues values;
    std::unique_ptr<torsion::SectionFields> fields; // null when not meshed
    torsion::Result fe;

    Rings rings() const { return Rings(corners, starts); }
    stress::StressResult stresses(const stress::Forces &forces,
                                  const std::vector<torsion::Point> &at = {}) const
    {
        return stress::sectionStresses(values, rings(), fields.get(), forces, at);
    }
};

// The exact values of the rings and, unless `meshed` is false, the fields of the automatic
// mesh (or of one with edges up to `meshSize`).
inline Section section(const std::vector<Outline> &outlines, bool meshed = true,
                       double meshSize = 0, double targetChange = 1e-4)
{
    Section s;
    for (const Outline &ring : outlines) {
        s.starts.push_back(s.corners.size());
        s.corners.insert(s.corners.end(), ring.begin(), ring.end());
    }
    const Rings rings = s.rings();
    s.values = sectionValues(rings, holesOf(rings));
    if (!meshed)
        return s;
    std::vector<torsion::Ring> meshRings;
    for (const Outline &ring : outlines) {
        torsion::Ring &r = meshRings.emplace_back();
        for (const Corner &c : ring)
            r.push_back({c.y, c.z});
    }
    torsion::Options options;
    options.meshSize = meshSize;
    options.targetChange = targetChange;
    s.fields = std::make_unique<torsion::SectionFields>();
    s.fe = torsion::analyse(meshRings, options, *s.fields);
    return s;
}

} // namespace fixture
