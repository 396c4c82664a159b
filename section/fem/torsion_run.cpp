// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/torsion_run.h"

#include "section/text/section_error.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// How far the meshed chords are from the section they stand for, in the measures of each
// value's error (torsion.h).
void addChordError(torsion::Result &r, const SectionValues &exact)
{
    // The larger of the two relative differences, so neither can hide the other: a meshed area of
    // 0.999 and a polar moment of 0.998 of the exact ones give 0.002.
    const double shape = std::max(std::fabs(r.area / exact.A - 1),
                                  std::fabs(r.polarMoment / (exact.Iy + exact.Iz) - 1));
    r.estimatedError += shape;
    r.I_w_error += shape;
    r.A_s_y_error += shape;
    r.A_s_z_error += shape;
    // Chords within their sagitta of the arcs move the shear centre by about that much, less
    // than `shape` times the half-diagonal, as the polar moment changes by a few sagittas
    // over the section's size.
    r.y_M_error += shape;
    r.z_M_error += shape;
}

} // namespace

TorsionOutcome torsionValues(const Rings &rings, const MeshChoice &choice, std::stop_token stop,
                             const MeshedFrom &from, bool withFields)
{
    TorsionOutcome outcome;
    if (choice.kind == MeshChoice::Kind::Off)
        return outcome;
    if (choice.kind == MeshChoice::Kind::Automatic &&
        rings.cornerCount() > kMostCornersForAutomaticMesh) {
        outcome.note = "note: no torsion values for more than " +
                       std::to_string(kMostCornersForAutomaticMesh) +
                       " corners; --mesh SIZE computes them";
        return outcome;
    }
    std::vector<torsion::Ring> section;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        torsion::Ring &ring = section.emplace_back();
        ring.reserve(rings.size(r));
        for (const Corner &c : rings.ring(r))
            ring.push_back({c.y, c.z});
    }
    // Ahead of the try and outside it, so that these values stay in the outcome when the finite
    // elements fail, and the note can point to them.
    outcome.thinWalled = torsion::thinWalledValues(section);
    torsion::Options options;
    // For the automatic kind meshSize stays 0, which leaves the choice of the size to the
    // analysis.
    if (choice.kind == MeshChoice::Kind::Size)
        options.meshSize = choice.size;
    try {
        auto fields = std::make_shared<torsion::SectionFields>();
        torsion::Result r = withFields
                                ? torsion::analyse(section, options, *fields, std::move(stop))
                                : torsion::analyse(section, options, std::move(stop));
        // Moves the positions back to the caller's coordinates: with origin.y at 1000 a y_M of 0.5
        // becomes 1000.5. The other values do not change when a section is shifted.
        fields->origin.y += from.origin.y;
        fields->origin.z += from.origin.z;
        r.y_M += from.origin.y;
        r.z_M += from.origin.z;
        if (from.exact != nullptr)
            addChordError(r, *from.exact);
        // Tested after the shift, so that a sum that overflowed is caught as well; the throw lands
        // in the catch below and is treated like a failure of the analysis.
        const double all[] = {r.I_T, r.I_w, r.y_M, r.z_M, r.A_s_y, r.A_s_z, r.meshSize};
        for (double value : all) {
            if (!std::isfinite(value))
                throw torsion::Error("the torsion values lie beyond the range of a double");
        }
        // Set only once the values have passed the test, so a failure leaves both result and
        // fields empty.
        outcome.result = r;
        if (withFields)
            outcome.fields = std::move(fields);
    } catch (const torsion::Error &error) {
        // torsion::Cancelled is not a torsion::Error, so it passes this handler and reaches the
        // caller.
        if (choice.kind == MeshChoice::Kind::Size)
            throw SectionError(std::string("no torsion values: ") + error.what());
        outcome.note = std::string("note: no torsion values: ") + error.what() +
                       (outcome.thinWalled ? "; the thin-walled values stand instead" : "");
    }
    return outcome;
}
