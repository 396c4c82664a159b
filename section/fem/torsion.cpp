// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/torsion.h"

#include "section/fem/assembly.h"
#include "section/fem/element_estimate.h"
#include "section/fem/mesh.h"
#include "section/fem/neumann_solver.h"
#include "section/fem/section_constants.h"
#include "section/fem/section_fields.h"
#include "section/fem/section_rings.h"
#include "section/fem/size_field.h"
#include "section/fem/torsion_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace torsion
{
namespace
{

constexpr std::size_t valueCount = 6; // I_T, I_w, y_M, z_M, A_s_y, A_s_z

struct Level {
    double size;
    std::size_t elements;
    std::array<double, valueCount> values; // in the unit coordinates, y_M, z_M from the middle
    double area, polarMoment;
    std::size_t parts;
};

// With `fields`, the level's fields go there once everything that may fail is done, so that
// they always belong to the last level that was solved.
Mesh meshLevel(const PreparedSection &section, double size, std::size_t maxElements,
               std::stop_token stop, bool walls, const MaterialWeights *materials)
{
    if (materials == nullptr)
        return meshSection(section, size, maxElements, stop, walls);
    Mesh mesh = meshMaterials(section, materials->layout, size, maxElements, stop);
    if (!materials->G.empty()) {
        for (const std::uint32_t m : mesh.material) {
            mesh.G.push_back(materials->G[m]);
            mesh.E.push_back(materials->E[m]);
        }
    }
    return mesh;
}

Level solveLevel(const PreparedSection &section, double size, std::size_t maxElements,
                 std::stop_token stop, bool walls, SectionFields *fields,
                 const MaterialWeights *materials)
{
    Mesh mesh = meshLevel(section, size, maxElements, stop, walls, materials);
    if (stop.stop_requested())
        throw Cancelled();
    const SectionGeometry geometry = sectionGeometry(mesh);
    const Assembly assembly = assemble(mesh, geometry, stop);
    if (stop.stop_requested())
        throw Cancelled();
    const NeumannSolver solver(assembly);
    if (stop.stop_requested())
        throw Cancelled();
    UnitSolutions solutions;
    const UnitConstants c =
        sectionConstants(mesh, geometry, assembly, solver, stop, fields ? &solutions : nullptr);
    const std::size_t elements = mesh.elements.size();
    if (fields != nullptr) {
        auto values = [](const Eigen::VectorXd &u) {
            return std::vector<double>(u.data(), u.data() + u.size());
        };
        fields->nodes = std::move(mesh.nodes);
        fields->elements = std::move(mesh.elements);
        fields->centroid = {geometry.yc, geometry.zc};
        fields->I_T = c.I_T;
        fields->omega = values(solutions.omega);
        fields->psi = values(solutions.psi);
        fields->phi = values(solutions.phi);
        fields->material = std::move(mesh.material);
        fields->G = std::move(mesh.G);
        fields->E = std::move(mesh.E);
    }
    return {size,
            elements,
            {c.I_T, c.I_w, c.y_M + geometry.yc, c.z_M + geometry.zc, c.A_s_y, c.A_s_z},
            geometry.A,
            geometry.Iy + geometry.Iz,
            assembly.parts.count};
}

// What an error of value k is measured against (torsion.h): the shear centre's against the
// unit box's half-diagonal, I_w's against at least 1e-3 Ip² / A.
double reference(const Level &level, std::size_t k)
{
    if (k == 2 || k == 3)
        return 1;
    if (k == 1)
        return std::max(std::fabs(level.values[k]),
                        1e-3 * level.polarMoment * level.polarMoment / level.area);
    return std::fabs(level.values[k]);
}

// Richardson: with the error ~ h^p, halving h changes a value by (2^p − 1) times the error
// that is left. The order is read from three meshes where their changes allow it, and kept
// between 1 (the worst a corner can do) and 3: the element's order for a smooth solution is
// 4, but thin walls and graded corners reach it only on meshes finer than the default needs,
// and an order read too high would claim too small an error. From two meshes, or when the
// changes do not shrink in step, it is taken as 1. Below about 1e-14 per element the change
// is the solver's rounding, which no halving removes.
double estimatedError(const std::vector<Level> &levels, std::size_t k)
{
    const std::size_t n = levels.size();
    if (n < 2)
        return std::numeric_limits<double>::quiet_NaN();
    const double change = levels[n - 2].values[k] - levels[n - 1].values[k];
    double order = 1;
    if (n >= 3) {
        const double before = levels[n - 3].values[k] - levels[n - 2].values[k];
        if (before != 0 && change != 0 && (before > 0) == (change > 0))
            order = std::clamp(std::log2(before / change), 1.0, 3.0);
    }
    const double rounding = 1e-14 * static_cast<double>(levels[n - 1].elements);
    return std::max(rounding,
                    std::fabs(change) / reference(levels[n - 1], k) / (std::exp2(order) - 1));
}

bool accurateEnough(const std::vector<Level> &levels, double target)
{
    if (levels.size() < 2)
        return false;
    for (std::size_t k = 0; k < valueCount; ++k) {
        if (!(estimatedError(levels, k) < target))
            return false;
    }
    return true;
}

// Two meshes say little about the error unless the finer one has about four times the
// elements: a size bound larger than what the outline forces hardly changes the mesh.
bool trulyFiner(const std::vector<Level> &levels)
{
    const std::size_t n = levels.size();
    return n >= 2 && levels[n - 1].elements >= 2 * levels[n - 2].elements;
}

std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

void refuseWhatCannotBeMeshed(const PreparedSection &section, double size, bool walls,
                              std::size_t maxElements)
{
    const std::vector<ThinFace> faces = thinFaces(section, SizeField::thinLimit);
    // The automatic choice needs three meshes, each with four times the elements of the one
    // before, to tell its error; a size given needs that one and two coarser ones.
    const double needed = walls ? estimatedElements(section, faces, size / 4, true)
                                : 1.3 * estimatedElements(section, faces, size, false);
    // With walls the estimate is within a factor of two; refuse only what would still be too
    // large at half of it. A size given runs the mesher against the outline's own needs,
    // which it meets slowly, so there the estimate is taken as it is.
    if (!((walls ? needed / 2 : needed) > static_cast<double>(maxElements)))
        return;
    double thinnest = INFINITY;
    for (const ThinFace &f : faces)
        thinnest = std::min(thinnest, f.thickness);
    if (!walls) {
        // A Delaunay mesh needs elements about as small as a wall is thick, whatever the size.
        const double anySize = 1.3 * estimatedElements(section, faces, INFINITY, false);
        if (anySize > static_cast<double>(maxElements))
            throw Error("a wall " + numberText(thinnest * section.scale) + " thick in a section " +
                        numberText(2 * section.scale) + " across needs about " +
                        numberText(anySize) + " elements whatever the mesh size, more than " +
                        std::to_string(maxElements));
        throw Error("the mesh would need more than " + std::to_string(maxElements) +
                    " elements; choose a larger mesh size");
    }
    throw Error("a wall " + numberText(thinnest * section.scale) + " thick in a section " +
                numberText(2 * section.scale) + " across would need about " + numberText(needed) +
                " elements for the wanted accuracy, more than " + std::to_string(maxElements) +
                "; --mesh SIZE computes the values on a coarser "
                "mesh");
}

void checkOptions(const Options &options)
{
    if (!(options.meshSize >= 0) || !std::isfinite(options.meshSize))
        throw Error("the mesh size must be a positive number");
    if (!(options.targetChange > 0))
        throw Error("the wanted change of I_T must be a positive number");
}

} // namespace

Result analysePrepared(const PreparedSection &section, const Options &options,
                       SectionFields *fields, std::stop_token stop,
                       const MaterialWeights *materials)
{
    checkOptions(options);
    // Rings that share edges have no thin walls between them to find.
    const bool walls = materials == nullptr;
    // The values scale with up to the sixth power of the section's size; beyond the range of
    // a double they would come out infinite or as a zero that is no result.
    const double sixth = std::pow(section.scale, 6);
    if (!std::isnormal(sixth) || !std::isfinite(sixth))
        throw Error("the section's size puts its warping constant beyond the range of a double");

    constexpr int mostLevels = 16;
    std::vector<Level> levels;
    if (materials == nullptr)
        refuseWhatCannotBeMeshed(section,
                                 options.meshSize > 0 ? options.meshSize / section.scale : 0.2,
                                 !(options.meshSize > 0), options.maxElements);
    if (options.meshSize > 0) {
        // Two coarser meshes, a twentieth of the work together, for the error estimate.
        double size = options.meshSize / section.scale;
        for (const double factor : {4.0, 2.0, 1.0})
            levels.push_back(solveLevel(section, size * factor, options.maxElements, stop, false,
                                        fields, materials));
        for (int k = 0; k < mostLevels && !trulyFiner(levels); ++k) {
            size /= 2;
            levels.push_back(
                solveLevel(section, size, options.maxElements, stop, false, fields, materials));
        }
    } else {
        // The unit box has a half-diagonal of 1: start at about ten elements across.
        double size = 0.2;
        for (int k = 0; k < mostLevels; ++k) {
            if (k > 0)
                size /= 2;
            try {
                levels.push_back(
                    solveLevel(section, size, options.maxElements, stop, walls, fields, materials));
            } catch (const Error &) {
                // The section meshed before, so a finer mesh can only have grown too large:
                // the values so far stand, with their error estimate.
                if (levels.size() < 2)
                    throw;
                break;
            }
            if (trulyFiner(levels) && accurateEnough(levels, options.targetChange))
                break;
            // A halving makes four times the elements.
            if (levels.back().elements > options.maxElements / 4)
                break;
        }
        for (int k = 0; k < options.finer; ++k) {
            size /= 2;
            levels.push_back(
                solveLevel(section, size, options.maxElements, stop, walls, fields, materials));
        }
    }

    const Level &best = levels.back();
    const double s = section.scale, s2 = s * s;
    Result result;
    result.I_T = best.values[0] * s2 * s2;
    result.I_w = best.values[1] * s2 * s2 * s2;
    result.y_M = section.origin.y + best.values[2] * s;
    result.z_M = section.origin.z + best.values[3] * s;
    result.A_s_y = best.values[4] * s2;
    result.A_s_z = best.values[5] * s2;
    result.elements = best.elements;
    result.meshSize = best.size * s;
    result.estimatedError = estimatedError(levels, 0);
    result.I_w_error = estimatedError(levels, 1);
    result.y_M_error = estimatedError(levels, 2);
    result.z_M_error = estimatedError(levels, 3);
    result.A_s_y_error = estimatedError(levels, 4);
    result.A_s_z_error = estimatedError(levels, 5);
    result.area = best.area * s2;
    result.polarMoment = best.polarMoment * s2 * s2;
    result.parts = best.parts;
    if (fields != nullptr) {
        fields->origin = section.origin;
        fields->scale = section.scale;
    }
    return result;
}

namespace
{

Result analyseWith(const std::vector<Ring> &rings, const Options &options, SectionFields *fields,
                   std::stop_token stop)
{
    checkOptions(options);
    return analysePrepared(prepareSection(rings), options, fields, std::move(stop), nullptr);
}

} // namespace

Result analyse(const std::vector<Ring> &rings, const Options &options, std::stop_token stop)
{
    return analyseWith(rings, options, nullptr, std::move(stop));
}

Result analyse(const std::vector<Ring> &rings, const Options &options, SectionFields &fields,
               std::stop_token stop)
{
    SectionFields solved;
    const Result result = analyseWith(rings, options, &solved, std::move(stop));
    fields = std::move(solved);
    return result;
}

} // namespace torsion
