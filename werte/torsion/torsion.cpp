// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/torsion/torsion.h"

#include "werte/torsion/assembly.h"
#include "werte/torsion/mesh.h"
#include "werte/torsion/neumann_solver.h"
#include "werte/torsion/section_constants.h"
#include "werte/torsion/section_rings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace torsion
{
namespace
{

struct Level {
    double size;
    std::size_t elements;
    UnitConstants values;
};

Level solveLevel(const PreparedSection &section, double size, std::size_t maxElements,
                 std::stop_token stop)
{
    const Mesh mesh = meshSection(section, size, maxElements, stop);
    // Each part would warp on its own, with a constant of its own that nothing fixes.
    if (const std::size_t parts = connectedParts(mesh); parts > 1)
        throw Error("the section falls into " + std::to_string(parts) +
                    " separate parts; torsion and shear need one connected section");
    if (stop.stop_requested())
        throw Cancelled();
    const SectionGeometry geometry = sectionGeometry(mesh);
    const Assembly assembly = assemble(mesh, geometry, stop);
    if (stop.stop_requested())
        throw Cancelled();
    const NeumannSolver solver(assembly);
    if (stop.stop_requested())
        throw Cancelled();
    Level level{size, mesh.elements.size(),
                sectionConstants(mesh, geometry, assembly, solver, stop)};
    level.values.y_M += geometry.yc;
    level.values.z_M += geometry.zc;
    return level;
}

// Richardson: with the error ~ h^p, halving h changes I_T by (2^p − 1) times the error that
// is left and the next halving changes it 2^p times less. The order is read from three meshes
// where their changes allow it, and kept between 1 (the worst a corner can do) and 4 (the
// element's order for a smooth solution); from two meshes it is taken as 1.
double observedOrder(const std::vector<Level> &levels)
{
    const std::size_t n = levels.size();
    if (n < 3)
        return 1;
    const double before = levels[n - 3].values.I_T - levels[n - 2].values.I_T;
    const double change = levels[n - 2].values.I_T - levels[n - 1].values.I_T;
    if (before == 0 || change == 0 || (before > 0) != (change > 0))
        return 1;
    return std::clamp(std::log2(before / change), 1.0, 4.0);
}

double lastChange(const std::vector<Level> &levels)
{
    const std::size_t n = levels.size();
    return std::fabs(levels[n - 2].values.I_T - levels[n - 1].values.I_T) /
           std::fabs(levels[n - 1].values.I_T);
}

} // namespace

Result analyse(const std::vector<Ring> &rings, const Options &options, std::stop_token stop)
{
    if (!(options.meshSize >= 0) || !std::isfinite(options.meshSize))
        throw Error("the mesh size must be a positive number");
    if (!(options.targetChange > 0))
        throw Error("the wanted change of I_T must be a positive number");
    const PreparedSection section = prepareSection(rings);
    // The values scale with up to the sixth power of the section's size; beyond the range of
    // a double they would come out infinite or as a zero that is no result.
    const double sixth = std::pow(section.scale, 6);
    if (!std::isnormal(sixth) || !std::isfinite(sixth))
        throw Error("the section's size puts its warping constant beyond the range of a double");

    // Two meshes with the same elements say nothing about the error: the size bound was
    // larger than what the outline forces, and the size is halved until it bites.
    auto sameMesh = [](const std::vector<Level> &levels) {
        return levels.size() >= 2 &&
               levels[levels.size() - 1].elements == levels[levels.size() - 2].elements;
    };
    constexpr int mostLevels = 16;
    std::vector<Level> levels;
    if (options.meshSize > 0) {
        // Two coarser meshes, a twentieth of the work together, for the error estimate.
        double size = options.meshSize / section.scale;
        for (const double factor : {4.0, 2.0, 1.0})
            levels.push_back(solveLevel(section, size * factor, options.maxElements, stop));
        for (int k = 0; k < mostLevels && sameMesh(levels); ++k) {
            size /= 2;
            levels.push_back(solveLevel(section, size, options.maxElements, stop));
        }
    } else {
        // The unit box has a half-diagonal of 1: start at about ten elements across.
        double size = 0.2;
        for (int k = 0; k < mostLevels; ++k, size /= 2) {
            try {
                levels.push_back(solveLevel(section, size, options.maxElements, stop));
            } catch (const Error &) {
                // The section meshed before, so a finer mesh can only have grown too large:
                // the values so far stand, with their error estimate.
                if (levels.size() < 2)
                    throw;
                break;
            }
            // Done when one more halving is predicted to change I_T by less than wanted, or
            // the last one did.
            if (levels.size() >= 2 && !sameMesh(levels)) {
                const double change = lastChange(levels);
                if (change < options.targetChange ||
                    (levels.size() >= 3 &&
                     change / std::exp2(observedOrder(levels)) < options.targetChange))
                    break;
            }
            // A halving makes four times the elements.
            if (levels.back().elements > options.maxElements / 4)
                break;
        }
    }

    const Level &best = levels.back();
    const double s = section.scale, s2 = s * s;
    Result result;
    result.I_T = best.values.I_T * s2 * s2;
    result.I_w = best.values.I_w * s2 * s2 * s2;
    result.y_M = section.origin.y + best.values.y_M * s;
    result.z_M = section.origin.z + best.values.z_M * s;
    result.A_s_y = best.values.A_s_y * s2;
    result.A_s_z = best.values.A_s_z * s2;
    result.elements = best.elements;
    result.meshSize = best.size * s;
    result.estimatedError = levels.size() < 2
                                ? std::numeric_limits<double>::quiet_NaN()
                                : lastChange(levels) / (std::exp2(observedOrder(levels)) - 1);
    return result;
}

} // namespace torsion
