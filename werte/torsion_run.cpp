// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/torsion_run.h"

#include "werte/werte_error.h"

#include <cmath>
#include <utility>

// Turns the section's corners into finite-element torsion values, and decides whether a failure
// ends the run or becomes a note. The overload for one ring wraps its corners in a list and passes
// them on, so both take the same path: stop early if the values are off or the corners too many,
// copy the rings, analyse them, check the result.
TorsionOutcome torsionValues(const std::vector<Corner> &corners, const MeshChoice &choice,
                             std::stop_token stop)
{
    return torsionValues(std::vector<std::vector<Corner>>{corners}, choice, std::move(stop));
}

TorsionOutcome torsionValues(const std::vector<std::vector<Corner>> &rings,
                             const MeshChoice &choice, std::stop_token stop)
{
    TorsionOutcome outcome;
    if (choice.kind == MeshChoice::Kind::Off)
        return outcome;
    std::size_t corners = 0;
    for (const auto &ring : rings)
        corners += ring.size();
    // Exactly 20000 corners are still meshed, and a size asked for skips this limit.
    if (choice.kind == MeshChoice::Kind::Automatic && corners > kMostCornersForAutomaticMesh) {
        outcome.note = "note: no torsion values for more than " +
                       std::to_string(kMostCornersForAutomaticMesh) +
                       " corners; --mesh SIZE computes them";
        return outcome;
    }
    std::vector<torsion::Ring> section;
    for (const auto &corners : rings) {
        torsion::Ring ring;
        ring.reserve(corners.size());
        for (const Corner &c : corners)
            ring.push_back({c.y, c.z});
        section.push_back(std::move(ring));
    }
    torsion::Options options;
    if (choice.kind == MeshChoice::Kind::Size)
        options.meshSize = choice.size;
    try {
        const torsion::Result r = torsion::analyse(section, options, std::move(stop));
        // The estimated error is not checked, because analyse sets it to NaN when it solved only
        // one mesh.
        const double all[] = {r.I_T, r.I_w, r.y_M, r.z_M, r.A_s_y, r.A_s_z, r.meshSize};
        for (double value : all) {
            // Caught just below, so it ends as an error or a note like a failure of the analysis
            // itself, with outcome.result still empty.
            if (!std::isfinite(value))
                throw torsion::Error("the torsion values lie beyond the range of a double");
        }
        outcome.result = r;
    } catch (const torsion::Error &error) {
        if (choice.kind == MeshChoice::Kind::Size)
            throw WerteError(std::string("no torsion values: ") + error.what());
        outcome.note = std::string("note: no torsion values: ") + error.what();
    }
    return outcome;
}
