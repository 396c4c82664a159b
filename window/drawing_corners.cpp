// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/drawing_corners.h"

#include "section/elastic/arc_section.h"

#include <algorithm>
#include <array>
#include <charconv>

std::string shortestText(double value, char separator)
{
    // The shortest form that reads back as the same double needs at most 24 characters, so the
    // buffer can't overflow. No terminating zero is written; result.ptr marks the end.
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // to_chars ignores the locale and writes a point: 0.5 with a comma as separator becomes "0,5".
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// With 3 rings and 1 hole: "3 Umrisse, davon 1 Loch". The fixed plural suits the caller, which
// never passes exactly one ring.
std::string outlinesAndHoles(std::size_t rings, std::size_t holes)
{
    return std::to_string(rings) + " Umrisse, davon " + std::to_string(holes) +
           (holes == 1 ? " Loch" : " Löcher");
}

std::vector<std::pair<std::string, std::string>> windowCorners(const DxfDrawing &drawing,
                                                               char separator, double tolerance)
{
    const std::vector<BulgeRing> rings = drawing.bulgeRings();
    if (rings.size() != 1) {
        const auto depths = nestingDepths(rings);
        // An odd depth is a hole: 0 is an outer outline, 1 a hole in it, 2 an outline inside that
        // hole.
        const auto holes = static_cast<std::size_t>(
            std::count_if(depths.begin(), depths.end(), [](std::size_t d) { return d % 2 == 1; }));
        throw SectionError("Die Zeichnung enthält " + outlinesAndHoles(rings.size(), holes) +
                           "; das Fenster rechnet mit einem Umriss, n-eck-werte berechnet sie "
                           "alle.");
    }
    // Written as a negation so that NaN, like zero and negative values, also gets the default
    // taken from the box's longer side.
    if (!(tolerance > 0)) {
        const SectionBox box = ringBox(rings[0]);
        tolerance = defaultArcTolerance(std::max(box.yMax - box.yMin, box.zMax - box.zMin));
    }
    std::vector<std::pair<std::string, std::string>> corners;
    for (const Corner &corner : polygonised(rings[0], tolerance))
        corners.emplace_back(shortestText(corner.y, separator), shortestText(corner.z, separator));
    return corners;
}
