// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/dxf/outline_chain.h"

#include "werte/arcs/arc_geometry.h"
#include "werte/arcs/arc_section.h"
#include "werte/value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

namespace
{

struct End {
    std::size_t piece;
    bool back; // the last corner of the path, else the first
};

Corner pointOf(const DxfPiece &piece, bool back)
{
    const BulgeVertex &v = back ? piece.path.back() : piece.path.front();
    return {v.y, v.z};
}

double distance(const Corner &a, const Corner &b)
{
    return static_cast<double>(length(Extended{a.y} - b.y, Extended{a.z} - b.z));
}

// A tolerance in three digits: it is a fraction of the drawing's size, not a measure.
std::string roundText(double value)
{
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 3);
    return std::string(buffer.data(), result.ptr);
}

// The ends of the open pieces in cells of the tolerance's size, so that the partners of an
// end lie in its cell or the eight around it.
class EndGrid
{
public:
    EndGrid(const std::vector<DxfPiece> &pieces, double cell) : pieces_(pieces), cell_(cell)
    {
        bool first = true;
        for (const DxfPiece &piece : pieces) {
            if (piece.closed)
                continue;
            for (bool back : {false, true}) {
                const Corner p = pointOf(piece, back);
                originY_ = first ? p.y : std::min(originY_, p.y);
                originZ_ = first ? p.z : std::min(originZ_, p.z);
                first = false;
            }
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].closed)
                continue;
            for (bool back : {false, true})
                cells_[keyOf(pointOf(pieces[i], back))].push_back({i, back});
        }
    }

    // Every other end within `reach` of the end.
    std::vector<End> partners(const End &end, double reach) const
    {
        std::vector<End> found;
        const Corner p = pointOf(pieces_[end.piece], end.back);
        const auto [ky, kz] = keyOf(p);
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                const auto cell = cells_.find({ky + dy, kz + dz});
                if (cell == cells_.end())
                    continue;
                for (const End &other : cell->second) {
                    const bool same = other.piece == end.piece && other.back == end.back;
                    if (!same && distance(p, pointOf(pieces_[other.piece], other.back)) <= reach)
                        found.push_back(other);
                }
            }
        }
        return found;
    }

private:
    using Key = std::pair<std::int64_t, std::int64_t>;

    Key keyOf(const Corner &p) const
    {
        // Offsets from the smallest end, so the cell numbers stay within the drawing's extent
        // in tolerances (a million or so) wherever the drawing lies.
        return {static_cast<std::int64_t>(std::floor((p.y - originY_) / cell_)),
                static_cast<std::int64_t>(std::floor((p.z - originZ_) / cell_))};
    }

    const std::vector<DxfPiece> &pieces_;
    double cell_;
    double originY_ = 0;
    double originZ_ = 0;
    std::map<Key, std::vector<End>> cells_;
};

// The path as it runs from its first corner, or reversed: the bulge of an edge moves to its
// other end and changes its sign.
std::vector<BulgeVertex> oriented(const std::vector<BulgeVertex> &path, bool reversed)
{
    if (!reversed)
        return path;
    std::vector<BulgeVertex> result;
    for (std::size_t k = path.size(); k-- > 0;) {
        const double bulge = k > 0 ? -path[k - 1].bulge + 0.0 : 0.0;
        result.push_back({path[k].y, path[k].z, bulge});
    }
    return result;
}

// Corners closer than the tolerance to the one before them are left out, the ring's last
// corner against its first too; the bulge of the edge that starts at a corner left out is
// lost with it, as its edge has no length.
void mergeCloseCorners(DrawingRing &ring, double tolerance)
{
    DrawingRing merged;
    for (std::size_t i = 0; i < ring.ring.size(); ++i) {
        const BulgeVertex &v = ring.ring[i];
        if (!merged.ring.empty() &&
            distance({merged.ring.back().y, merged.ring.back().z}, {v.y, v.z}) <= tolerance)
            continue;
        merged.ring.push_back(v);
        merged.edgeSources.push_back(ring.edgeSources[i]);
    }
    while (merged.ring.size() > 1 &&
           distance({merged.ring.back().y, merged.ring.back().z},
                    {merged.ring.front().y, merged.ring.front().z}) <= tolerance) {
        merged.ring.pop_back();
        merged.edgeSources.pop_back();
    }
    ring = std::move(merged);
}

} // namespace

ChainedOutlines chainOutlines(const DxfEntities &entities, double tolerance, double gapReach)
{
    ChainedOutlines result;
    const auto &pieces = entities.pieces;
    const auto where = [&](const End &end) {
        return describe(entities.sources[pieces[end.piece].source]) + " at " +
               pointText(pointOf(pieces[end.piece], end.back));
    };

    std::vector<DrawingRing> rings;
    for (const DxfPiece &piece : pieces) {
        if (piece.closed)
            rings.push_back(
                {piece.path, std::vector<std::size_t>(piece.path.size(), piece.source)});
    }

    const EndGrid grid(pieces, std::max(tolerance, gapReach));
    // The partner of each end, once it is the only one.
    std::map<std::pair<std::size_t, bool>, End> partnerOf;
    std::vector<End> loose;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].closed)
            continue;
        for (bool back : {false, true}) {
            const End end{i, back};
            const std::vector<End> partners = grid.partners(end, tolerance);
            if (partners.size() == 1)
                partnerOf[{i, back}] = partners[0];
            else if (partners.empty())
                loose.push_back(end);
            else if (std::all_of(partners.begin(), partners.end(), [&](const End &other) {
                         return std::pair(i, back) < std::pair(other.piece, other.back);
                     }))
                result.faults.push_back(where(end) + ": " + std::to_string(partners.size() + 1) +
                                        " ends of outlines meet here; a section's outline "
                                        "meets one other end at each corner");
        }
    }

    // A loose end: a gap when another loose end lies near, else an open outline. Each gap
    // is told once, from the end that comes first.
    for (const End &end : loose) {
        const Corner p = pointOf(pieces[end.piece], end.back);
        const End *nearest = nullptr;
        double nearestDistance = 0;
        for (const End &other : loose) {
            if (other.piece == end.piece && other.back == end.back)
                continue;
            const double d = distance(p, pointOf(pieces[other.piece], other.back));
            if (nearest == nullptr || d < nearestDistance) {
                nearest = &other;
                nearestDistance = d;
            }
        }
        if (nearest != nullptr && nearestDistance <= gapReach) {
            if (std::pair(end.piece, end.back) < std::pair(nearest->piece, nearest->back))
                result.faults.push_back(
                    where(end) + ": a gap of " + exactText(nearestDistance) + " to the end of " +
                    where(*nearest) + ", more than the joining tolerance " + roundText(tolerance));
        } else {
            result.faults.push_back(where(end) + ": the outline is open: this end meets no other");
        }
    }
    if (!result.faults.empty())
        return result;

    // Every end has its one partner: follow them round.
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t start = 0; start < pieces.size(); ++start) {
        if (pieces[start].closed || used[start])
            continue;
        DrawingRing ring;
        std::size_t piece = start;
        bool reversed = false;
        while (!used[piece]) {
            used[piece] = true;
            const std::vector<BulgeVertex> path = oriented(pieces[piece].path, reversed);
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                ring.ring.push_back(path[k]);
                ring.edgeSources.push_back(pieces[piece].source);
            }
            // Leaves the piece at its back when it runs forward, at its front when reversed.
            const End next = partnerOf.at({piece, !reversed});
            piece = next.piece;
            reversed = next.back;
        }
        rings.push_back(std::move(ring));
    }

    for (DrawingRing &ring : rings) {
        mergeCloseCorners(ring, tolerance);
        const bool anyArc = std::any_of(ring.ring.begin(), ring.ring.end(),
                                        [](const BulgeVertex &v) { return v.bulge != 0; });
        const bool area = ring.ring.size() >= 3 || (ring.ring.size() == 2 && anyArc);
        if (!area || extended::fabs(ringIntegrals(ring.ring, ring.ring[0].y, ring.ring[0].z).A) <=
                         Extended{tolerance} * tolerance) {
            const DxfSource &source =
                entities.sources[ring.edgeSources.empty() ? 0 : ring.edgeSources[0]];
            result.faults.push_back(describe(source) + " at " + pointText(source.at) +
                                    ": the outline encloses no area");
            continue;
        }
        result.rings.push_back(std::move(ring));
    }
    return result;
}
