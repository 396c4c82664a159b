// SPDX-License-Identifier: GPL-3.0-or-later

// Writes stress pictures of every kind into the folder it is given, for an XML parser of
// their own to read: stress_svg_samples FOLDER.

#include "section/report/composite_stress_pictures.h"
#include "section/report/stress_svg.h"

#include "tests/werte/stress/composite_field.h"
#include "tests/werte/stress/stress_fields.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

namespace
{

bool write(const std::string &folder, const std::string &name, const Rings &rings,
           const StressPicture &picture)
{
    std::ofstream out(folder + '/' + name + ".svg", std::ios::binary);
    out << stressSvg(rings, picture);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: stress_svg_samples FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool written = true;

    // Bending about both axes with the neutral axis and both extremes; labels that XML must
    // escape, and a unit beyond ASCII.
    const GridField bending(12, 6, 48, 24, [](double y, double z) { return 3 * y - 8 * z + 5; });
    StressPicture sigma;
    sigma.field = bending.field();
    sigma.scale = StressScale::Diverging;
    sigma.title = "\u03c3x";
    sigma.unit = "kN/cm\u00b2";
    sigma.separator = ',';
    sigma.line = StressLine{{0, 5.0 / 8}, {8, 3}};
    sigma.markers = {{{0, 6}, "min \u22124,3 <corner 4>"}, {{12, 0}, "max 41 & \"corner 2\""}};
    written = write(folder, "sigma", bending.rings(), sigma) && written;

    // A swirl with its arrows, on a mesh with a square hole.
    GridField swirl(10, 10, 40, 40,
                    [](double y, double z) { return std::hypot(y - 5, z - 5) * (10 - y); });
    std::erase_if(swirl.triangles, [&](const std::array<std::size_t, 3> &t) {
        const Corner &a = swirl.nodes[t[0]];
        const Corner &b = swirl.nodes[t[1]];
        const Corner &c = swirl.nodes[t[2]];
        const double y = (a.y + b.y + c.y) / 3, z = (a.z + b.z + c.z) / 3;
        return y > 3 && y < 7 && z > 3 && z < 7;
    });
    swirl.outline.insert(swirl.outline.end(), {{3, 3}, {3, 7}, {7, 7}, {7, 3}});
    swirl.starts.push_back(4);
    StressPicture tau;
    tau.field = swirl.field();
    tau.title = "|\u03c4|";
    tau.unit = "MPa";
    for (const Corner &node : swirl.nodes)
        tau.arrows.push_back({node, {5 - node.z, node.y - 5}});
    written = write(folder, "tau", swirl.rings(), tau) && written;

    const GridField flat(8, 1, 16, 2, [](double, double) { return 0.0; });
    StressPicture constant;
    constant.field = flat.field();
    constant.scale = StressScale::Diverging;
    written = write(folder, "constant", flat.rings(), constant) && written;

    // A bimetal strip whose materials' names XML must escape, with its material boundary.
    auto bimetal = composite_field::bimetal({0, 0, 0, 0, 1000, 0});
    bimetal.materials.materials[0].name = "S235 & <co>";
    std::ofstream(folder + "/composite.svg", std::ios::binary) << compositeStressPicture(
        bimetal.rings(), bimetal.materials, bimetal.stresses, StressKind::Sigma, '.');
    written = static_cast<bool>(std::ifstream(folder + "/composite.svg")) && written;

    if (!written)
        std::cerr << "stress_svg_samples: cannot write into " << folder << '\n';
    return written ? 0 : 1;
}
