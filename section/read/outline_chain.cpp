// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/outline_chain.h"

#include "section/elastic/arc_section.h"
#include "section/geometry/arc_geometry.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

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

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A margin for the rounding of distances: it keeps an end that lies within a reach from
// being looked for one cell too few.
constexpr Extended kMargin = 1 + 0x1p-20L;

// Ends in hashed square cells, each cell a run of the ends in their own order; looking round
// an end visits a few cells near it, so that finding the near ends of all ends is expected
// linear.
class EndGrid
{
public:
    // Cells of side `cell`, which is positive.
    EndGrid(const std::vector<DxfPiece> &pieces, std::vector<End> ends, Extended cell)
        : ends_(std::move(ends)), cell_(cell)
    {
        for (const End &end : ends_) {
            const Corner p = pointOf(pieces[end.piece], end.back);
            originY_ = std::min(originY_, p.y);
            originZ_ = std::min(originZ_, p.z);
        }
        // The ends sorted by cell, each cell a run of them in their own order.
        std::vector<std::pair<Key, std::size_t>> keyed;
        keyed.reserve(ends_.size());
        for (std::size_t i = 0; i < ends_.size(); ++i)
            keyed.push_back({keyOf(pointOf(pieces[ends_[i].piece], ends_[i].back)), i});
        std::sort(keyed.begin(), keyed.end());
        order_.reserve(keyed.size());
        cells_.reserve(keyed.size());
        decltype(cells_)::iterator last;
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            if (i == 0 || keyed[i].first != keyed[i - 1].first)
                last = cells_.try_emplace(keyed[i].first, i, i).first;
            ++last->second.second;
            order_.push_back(keyed[i].second);
        }
    }

    // Calls `visit` with the index in `ends` of every end in the four cells on the side of
    // the middle of p's cell where p lies, an end's own included: for cells of at least
    // twice a reach, every end within the reach of p. Stops when `visit` returns false.
    template <class Visit> void near(const Corner &p, Visit visit) const
    {
        const auto [ky, sideY] = cellNumber(p.y, originY_);
        const auto [kz, sideZ] = cellNumber(p.z, originZ_);
        for (const std::int64_t y : {ky, ky + sideY}) {
            for (const std::int64_t z : {kz, kz + sideZ}) {
                if (!visitCell({y, z}, visit))
                    return;
            }
        }
    }

    // Calls `visit` with every end in the cells r cells round p's own (r = 0: in that one):
    // every end nearer to p than r cells has been visited once the rings up to r - 1 have.
    template <class Visit> void ring(const Corner &p, std::int64_t r, Visit visit) const
    {
        const std::int64_t ky = cellNumber(p.y, originY_).first;
        const std::int64_t kz = cellNumber(p.z, originZ_).first;
        for (std::int64_t dy = -r; dy <= r; ++dy) {
            const bool edge = dy == -r || dy == r;
            for (std::int64_t dz = -r; dz <= r; dz += edge ? 1 : 2 * r) {
                visitCell({ky + dy, kz + dz}, visit);
                if (r == 0)
                    break;
            }
        }
    }

    Extended cell() const { return cell_; }
    const End &end(std::size_t i) const { return ends_[i]; }

private:
    using Key = std::pair<std::int64_t, std::int64_t>;

    // False once `visit` has said that it has seen enough.
    template <class Visit> bool visitCell(const Key &key, Visit &visit) const
    {
        const auto cell = cells_.find(key);
        if (cell == cells_.end())
            return true;
        for (std::size_t k = cell->second.first; k < cell->second.second; ++k)
            if (!visit(order_[k]))
                return false;
        return true;
    }
    struct KeyHash {
        std::size_t operator()(const Key &key) const
        {
            return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(key.first) *
                                                  0x9E3779B97F4A7C15u ^
                                              static_cast<std::uint64_t>(key.second));
        }
    };

    // The number of the cell a coordinate lies in, and the side (-1 or 1) of the cell's
    // middle it lies on. Offsets from the smallest end keep the cell numbers within the
    // drawing's extent in cells (half a million or so) wherever the drawing lies; they are
    // held within +-2^62 all the same, which keeps neighbours neighbours.
    std::pair<std::int64_t, std::int64_t> cellNumber(double value, double origin) const
    {
        constexpr Extended kFarthest = 0x1p62L;
        const Extended at = (Extended{value} - origin) / cell_;
        const Extended number = -extended::ceil(-at);
        return {static_cast<std::int64_t>(std::clamp(number, -kFarthest, kFarthest)),
                at - number < 0.5L ? -1 : 1};
    }

    Key keyOf(const Corner &p) const
    {
        return {cellNumber(p.y, originY_).first, cellNumber(p.z, originZ_).first};
    }

    std::vector<End> ends_;
    Extended cell_;
    double originY_ = kInfinity;
    double originZ_ = kInfinity;
    std::vector<std::size_t> order_;
    std::unordered_map<Key, std::pair<std::size_t, std::size_t>, KeyHash> cells_;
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

// The cells for the loose ends: as wide as the ends lie apart on average, so that an end's
// nearest is a ring or two away, and no wider than the gap's reach.
Extended looseCell(const std::vector<DxfPiece> &pieces, const std::vector<End> &loose,
                   double gapReach)
{
    if (loose.empty())
        return 1;
    Corner low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
    for (const End &end : loose) {
        const Corner p = pointOf(pieces[end.piece], end.back);
        low = {std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Extended side = std::max(Extended{high.y} - low.y, Extended{high.z} - low.z);
    const Extended apart = side / extended::sqrt(static_cast<Extended>(loose.size()));
    const Extended cell = std::min(apart, Extended{gapReach});
    return cell > 0 ? cell : (gapReach > 0 ? Extended{gapReach} : 1);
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

    std::vector<End> ends;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].closed) {
            ends.push_back({i, false});
            ends.push_back({i, true});
        }
    }
    const auto index = [](const End &end) { return 2 * end.piece + (end.back ? 1 : 0); };
    const auto distanceOf = [&](const End &a, const End &b) {
        return distance(pointOf(pieces[a.piece], a.back), pointOf(pieces[b.piece], b.back));
    };

    // The partner of each end, once it is the only one, at 2 piece + back.
    std::vector<End> partnerOf(2 * pieces.size(), End{0, false});
    std::vector<End> loose;
    {
        // A drawing of no extent has a tolerance of 0: any cell then holds its ends together.
        const EndGrid grid(pieces, ends, tolerance > 0 ? 2 * kMargin * tolerance : 1);
        std::vector<End> partners;
        for (const End &end : ends) {
            partners.clear();
            // Where many ends meet, only the first of them tells it: an end with two
            // partners, one of them before it, has no more to learn, which keeps a point where
            // thousands of ends meet from being looked at thousands of times over.
            bool laterThanOne = false;
            grid.near(pointOf(pieces[end.piece], end.back), [&](std::size_t k) {
                const End &other = grid.end(k);
                const bool same = other.piece == end.piece && other.back == end.back;
                if (!same && distanceOf(end, other) <= tolerance) {
                    partners.push_back(other);
                    laterThanOne = laterThanOne || std::pair(other.piece, other.back) <
                                                       std::pair(end.piece, end.back);
                }
                return partners.size() < 2 || !laterThanOne;
            });
            if (partners.size() == 1)
                partnerOf[index(end)] = partners[0];
            else if (partners.empty())
                loose.push_back(end);
            else if (std::all_of(partners.begin(), partners.end(), [&](const End &other) {
                         return std::pair(end.piece, end.back) < std::pair(other.piece, other.back);
                     }))
                result.faults.push_back(where(end) + ": " + std::to_string(partners.size() + 1) +
                                        " ends of outlines meet here; a section's outline "
                                        "meets one other end at each corner");
        }
    }

    // A loose end: a gap when another loose end lies near, else an open outline. Each gap
    // is told once, from the end that comes first. The nearest is the first of the loose ends
    // at the least distance, looked for ring by ring of cells round the end until no end
    // further out can be nearer or within the gap's reach.
    const EndGrid looseGrid(pieces, loose, looseCell(pieces, loose, gapReach));
    for (std::size_t i = 0; i < loose.size(); ++i) {
        const End &end = loose[i];
        const Corner p = pointOf(pieces[end.piece], end.back);
        std::size_t nearest = loose.size();
        double nearestDistance = 0;
        for (std::int64_t r = 0;; ++r) {
            const Extended passed = (r - 1) * looseGrid.cell();
            if (passed > kMargin * gapReach ||
                (nearest != loose.size() && passed > kMargin * nearestDistance))
                break;
            looseGrid.ring(p, r, [&](std::size_t k) {
                if (k == i)
                    return true;
                const double d = distanceOf(end, loose[k]);
                if (nearest == loose.size() || d < nearestDistance ||
                    (d == nearestDistance && k < nearest)) {
                    nearest = k;
                    nearestDistance = d;
                }
                return true;
            });
        }
        if (nearest != loose.size() && nearestDistance <= gapReach) {
            const End &other = loose[nearest];
            if (std::pair(end.piece, end.back) < std::pair(other.piece, other.back))
                result.faults.push_back(
                    where(end) + ": a gap of " + exactText(nearestDistance) + " to the end of " +
                    where(other) + ", more than the joining tolerance " + roundText(tolerance));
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
            const End next = partnerOf[2 * piece + (reversed ? 0 : 1)];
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
