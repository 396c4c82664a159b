// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/plastic_values.h"

#include "analysis/extended.h"
#include "section/geometry/compensated_sum.h"
#include "section/geometry/orientation.h"
#include "section/geometry/stored_double.h"
#include "section/plastic/halving_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <span>
#include <system_error>
#include <type_traits>
#include <utility>

namespace
{

constexpr Extended kDegree = kPi / 180;

// Edges are summed in plain 80 bits in blocks this long, and the blocks' sums compensated,
// as the elastic sums are.
constexpr std::size_t kBlock = 16;

// From this many corners on the axes are found side by side.
constexpr std::size_t kCornersForThreads = 100'000;

// A corner in the frame of an axis through the centroid: u along the axis, t across it (the
// axis turned a quarter counter-clockwise), so that (u, t) is (y, z) turned.
struct Point {
    Extended u;
    Extended t;
};

// Of the part of the section where t < c: its area and the integral of t over it.
struct Part {
    Extended area = 0;
    Extended moment = 0;
};

// For the segment from p to q: twice the integral of u dt and six times that of t u dt,
// whose sums along a closed ring are twice its area and six times its first moment about
// t = 0 (counter-clockwise positive). Along the axis, where dt = 0, both are zero.
void addSegment(const Point &p, const Point &q, Extended &area, Extended &moment)
{
    const Extended dt = q.t - p.t;
    area += (p.u + q.u) * dt;
    moment += dt * (2 * p.t * p.u + 2 * q.t * q.u + p.t * q.u + q.t * p.u);
}

// The part of the segment below t = c, added as addSegment adds.
void addBelow(const Point &p, const Point &q, Extended c, Extended &area, Extended &moment)
{
    if (p.t <= c && q.t <= c) {
        addSegment(p, q, area, moment);
    } else if (p.t < c || q.t < c) {
        const Point cut{p.u + (c - p.t) * (q.u - p.u) / (q.t - p.t), c};
        if (p.t < c)
            addSegment(p, cut, area, moment);
        else
            addSegment(cut, q, area, moment);
    }
}

// Sums of many terms: plain 80 bits in blocks, the blocks' sums compensated.
class PartSum
{
public:
    void add(const Point &p, const Point &q, Extended c)
    {
        addBelow(p, q, c, area_, moment_);
        if (++terms_ == kBlock)
            flush();
    }
    // The whole segment, into this sum and `other`, its terms taken once: the same as
    // add(p, q, +inf) on each.
    void addToBoth(PartSum &other, const Point &p, const Point &q)
    {
        const Extended dt = q.t - p.t;
        const Extended area = (p.u + q.u) * dt;
        const Extended moment = dt * (2 * p.t * p.u + 2 * q.t * q.u + p.t * q.u + q.t * p.u);
        addTerms(area, moment);
        other.addTerms(area, moment);
    }
    // As add and addToBoth, the terms times the weight w of the segment's ring.
    void addWeighted(const Point &p, const Point &q, Extended c, Extended w)
    {
        Extended area = 0;
        Extended moment = 0;
        addBelow(p, q, c, area, moment);
        addTerms(w * area, w * moment);
    }
    void addToBothWeighted(PartSum &other, const Point &p, const Point &q, Extended w)
    {
        Extended area = 0;
        Extended moment = 0;
        addSegment(p, q, area, moment);
        addTerms(w * area, w * moment);
        other.addTerms(w * area, w * moment);
    }
    Part value()
    {
        flush();
        return Part{areaSum_.value() / 2, momentSum_.value() / 6};
    }

private:
    void addTerms(Extended area, Extended moment)
    {
        area_ += area;
        moment_ += moment;
        if (++terms_ == kBlock)
            flush();
    }
    void flush()
    {
        areaSum_.add(area_);
        momentSum_.add(moment_);
        area_ = moment_ = 0;
        terms_ = 0;
    }
    CompensatedSum areaSum_;
    CompensatedSum momentSum_;
    Extended area_ = 0;
    Extended moment_ = 0;
    std::size_t terms_ = 0;
};

struct Edge {
    std::uint32_t from;
    std::uint32_t to;
};

// The section's edges as the cuts sum them, by the indices of the rings' corners: each ring
// counter-clockwise, each hole clockwise, from its first corner in sweep order. Then every
// edge counts with its own sign, and a ring gives the same sums bit for bit whichever way
// round and from wherever it was given. The same for every direction, so the cuts share it.
// Kept as the corners in that order, each ring's first corner once more after its last, so
// that edge k runs from corner k of the order to corner k + 1: four bytes a corner.
class EdgeOrder
{
public:
    EdgeOrder(const Rings &rings, const std::vector<bool> &holes)
    {
        order_.reserve(rings.cornerCount() + rings.count());
        for (std::size_t r = 0; r < rings.count(); ++r)
            addRing(rings, r, holes[r]);
        ringStarts_.push_back(order_.size());
    }

    // Every ring counter-clockwise but those of weight 0, which add nothing and are left
    // out; ringOf[k] the ring of edge k.
    EdgeOrder(const Rings &rings, std::span<const Extended> weights,
              std::vector<std::uint32_t> &ringOf)
    {
        order_.reserve(rings.cornerCount() + rings.count());
        for (std::size_t r = 0; r < rings.count(); ++r) {
            if (weights[r] == 0)
                continue;
            addRing(rings, r, false);
            ringOf.resize(order_.size(), static_cast<std::uint32_t>(r));
        }
        ringStarts_.push_back(order_.size());
    }

    Edge edge(std::uint32_t k) const { return Edge{order_[k], order_[k + 1]}; }

    // f(k, edge) for every edge in order.
    template <typename F> void forEach(F &&f) const
    {
        for (std::size_t r = 0; r + 1 < ringStarts_.size(); ++r) {
            for (std::size_t k = ringStarts_[r]; k + 1 < ringStarts_[r + 1]; ++k)
                f(static_cast<std::uint32_t>(k), edge(static_cast<std::uint32_t>(k)));
        }
    }

    // f(k, span) for every edge in order, the positions by cut.position(corner).
    template <typename Cut, typename F> void forEachSpan(const Cut &cut, F &&f) const
    {
        for (std::size_t r = 0; r + 1 < ringStarts_.size(); ++r) {
            Extended from = cut.position(order_[ringStarts_[r]]);
            for (std::size_t k = ringStarts_[r]; k + 1 < ringStarts_[r + 1]; ++k) {
                const Extended to = cut.position(order_[k + 1]);
                f(static_cast<std::uint32_t>(k), HalvingSpan{from, to});
                from = to;
            }
        }
    }

private:
    // Ring r's edges, counter-clockwise round what it encloses, clockwise for a hole.
    void addRing(const Rings &rings, std::size_t r, bool hole)
    {
        const auto ring = rings.ring(r);
        const std::size_t n = ring.size();
        std::size_t first = 0;
        for (std::size_t i = 1; i < n; ++i) {
            if (sweepsBefore(ring[i], ring[first]))
                first = i;
        }
        // At its first corner in sweep order a simple ring turns the way it runs.
        const bool counterClockwise =
            orientation(ring[(first + n - 1) % n], ring[first], ring[(first + 1) % n]) > 0;
        const bool forward = counterClockwise != hole;
        ringStarts_.push_back(order_.size());
        for (std::size_t k = 0; k <= n; ++k) {
            order_.push_back(static_cast<std::uint32_t>(
                rings.begin(r) + (forward ? (first + k) % n : (first + n - k) % n)));
        }
    }

    std::vector<std::uint32_t> order_;
    std::vector<std::size_t> ringStarts_; // where each ring begins in order_, then its end
};

// Every edge counts once, with its own sign.
struct Unweighted {
};

// Each edge counts with the weight of its ring: weights[ringOf[k]] for edge k.
struct RingWeights {
    std::span<const std::uint32_t> ringOf;
    std::span<const Extended> weights;

    Extended of(std::uint32_t k) const { return weights[ringOf[k]]; }
};

// The section's edges as seen across the lines t = c of one direction, for HalvingSearch.
// The corners are turned into the direction's frame where they are needed rather than kept
// turned: a section of ten million corners would otherwise hold a third of a gigabyte more
// for each direction.
template <typename Weights = Unweighted> class EdgeCut
{
public:
    using Sum = PartSum;
    static constexpr bool kWeighted = !std::is_same_v<Weights, Unweighted>;

    EdgeCut(const Rings &rings, const EdgeOrder &edges, const SectionValues &values, Extended dy,
            Extended dz, Weights weights = {})
        : corners_(rings.corners()), edges_(edges), ys_(values.ys), zs_(values.zs), dy_(dy),
          dz_(dz), weights_(weights)
    {
    }

    // f(k, span) for every edge in order; each corner's position is taken once, as the end
    // of one edge and the start of the next.
    template <typename F> void forEach(F &&f) const { edges_.forEachSpan(*this, f); }
    HalvingSpan span(std::uint32_t k) const
    {
        const Edge e = edges_.edge(k);
        return {position(e.from), position(e.to)};
    }
    Extended start(std::uint32_t k) const { return position(edges_.edge(k).from); }
    void add(PartSum &sum, std::uint32_t k, const HalvingSpan &span, Extended c) const
    {
        const Edge e = edges_.edge(k);
        const Point p{along(e.from), span.from};
        const Point q{along(e.to), span.to};
        if constexpr (kWeighted)
            sum.addWeighted(p, q, c, weights_.of(k));
        else
            sum.add(p, q, c);
    }
    void addToBoth(PartSum &sum, PartSum &other, std::uint32_t k, const HalvingSpan &span) const
    {
        const Edge e = edges_.edge(k);
        const Point p{along(e.from), span.from};
        const Point q{along(e.to), span.to};
        if constexpr (kWeighted)
            sum.addToBothWeighted(other, p, q, weights_.of(k));
        else
            sum.addToBoth(other, p, q);
    }

    // The position of corner i across the lines: t in the frame of the direction.
    Extended position(std::uint32_t i) const
    {
        return dy_ * (Extended{corners_[i].z} - zs_) - dz_ * (Extended{corners_[i].y} - ys_);
    }

private:
    // Corner i in the frame of the direction is (along(i), position(i)), as the same
    // operations give it every time.
    Extended along(std::uint32_t i) const
    {
        return dy_ * (Extended{corners_[i].y} - ys_) + dz_ * (Extended{corners_[i].z} - zs_);
    }

    std::span<const Corner> corners_;
    const EdgeOrder &edges_;
    Extended ys_;
    Extended zs_;
    Extended dy_;
    Extended dz_;
    Weights weights_;
};

// The axis t = c that halves the area, and the integral of |t - c| over the section; with
// weights, the weighted area and integral.
template <typename Cut> HalvingAxis halvingAxis(const Cut &cut)
{
    const HalvingSearch search(cut);
    const Extended half = search.half();
    const Extended lo = search.lo();
    const Extended hi = search.hi();
    // No corner lies inside (lo, hi): there the area below is A(s) = a0 + a1 s + a2 s^2 of
    // the position lo + s (hi - lo), through its values at s = 0, 1/2 and 1. It rises, so
    // the root of A(s) = half in [0, 1] is the one written without cancellation.
    const Extended width = hi - lo;
    const Extended a0 = search.atLo().area;
    const Extended am = search.below(lo + width / 2).area;
    const Extended a2 = 2 * (search.atHi().area - 2 * am + a0);
    const Extended a1 = search.atHi().area - a0 - a2;
    const Extended rest = half - a0;
    Extended s = 0;
    const Extended denominator =
        a1 + extended::sqrt(std::max(Extended{0}, a1 * a1 + 4 * a2 * rest));
    if (rest > 0 && denominator > 0)
        s = std::clamp(2 * rest / denominator, Extended{0}, Extended{1});
    Extended c = lo + s * width;
    if (search.atHi().area == half && !(s < 1))
        c = search.middleOfGap(hi);
    // The first moments of both halves about t = c: above, that of the whole less that
    // below, less c times the area above; below, c times the area below less its moment.
    const Part whole = search.whole();
    const Part under = search.below(c);
    const Extended modulus = (whole.moment - under.moment) - c * (whole.area - under.area) +
                             (c * under.area - under.moment);
    return {c, modulus, whole.area};
}

} // namespace

PlasticValues plasticValues(const Rings &rings, const std::vector<bool> &holes,
                            const SectionValues &values)
{
    const EdgeOrder edges(rings, holes);
    return plasticValuesFrom(values, rings.cornerCount(), [&](Extended dy, Extended dz) {
        return halvingAxis(EdgeCut(rings, edges, values, dy, dz));
    });
}

std::array<HalvingAxis, 4> weightedHalvingAxes(const Rings &rings,
                                               std::span<const Extended> weights,
                                               const SectionValues &axes)
{
    std::vector<std::uint32_t> ringOf;
    const EdgeOrder edges(rings, weights, ringOf);
    const RingWeights edgeWeights{ringOf, weights};
    return halvingAxesAlong(axes.alpha, rings.cornerCount(), [&](Extended dy, Extended dz) {
        return halvingAxis(EdgeCut(rings, edges, axes, dy, dz, edgeWeights));
    });
}

std::array<HalvingAxis, 4> halvingAxesAlong(double alpha, std::size_t corners,
                                            const HalvingAxisAlong &axis)
{
    // Parallel to y, t = z - zs; parallel to z, t = -(y - ys); parallel to eta, t = zeta;
    // parallel to zeta, t = -eta. A quarter turn is taken exactly.
    Extended c = 1;
    Extended s = 0;
    if (alpha == 90) {
        c = 0;
        s = 1;
    } else if (alpha != 0) {
        c = extended::cos(alpha * kDegree);
        s = extended::sin(alpha * kDegree);
    }
    const std::array<std::array<Extended, 2>, 4> directions = {{{1, 0}, {0, 1}, {c, s}, {-s, c}}};
    auto along = [&](std::size_t k) { return axis(directions[k][0], directions[k][1]); };
    std::array<HalvingAxis, 4> axes;
    // A large section's four axes side by side, as far as threads are to be had; each cut
    // holds lists of about as many entries as the corners while it runs.
    std::array<std::future<HalvingAxis>, 4> beside;
    if (corners >= kCornersForThreads) {
        try {
            for (std::size_t k = 1; k < 4; ++k)
                beside[k] = std::async(std::launch::async, along, k);
        } catch (const std::system_error &) { // the rest on this thread
        }
    }
    axes[0] = along(0);
    for (std::size_t k = 1; k < 4; ++k)
        axes[k] = beside[k].valid() ? beside[k].get() : along(k);
    return axes;
}

PlasticValues plasticValuesFrom(const SectionValues &values, std::size_t corners,
                                const HalvingAxisAlong &axis)
{
    const std::array<HalvingAxis, 4> axes = halvingAxesAlong(values.alpha, corners, axis);
    const auto [y, Wy] = std::pair(axes[0].position, axes[0].modulus);
    const auto [z, Wz] = std::pair(axes[1].position, axes[1].modulus);
    const auto [zeta, Weta] = std::pair(axes[2].position, axes[2].modulus);
    const auto [eta, Wzeta] = std::pair(axes[3].position, axes[3].modulus);
    PlasticValues plastic;
    plastic.zPl = stored(values.zs + y);
    plastic.Wy = stored(Wy);
    plastic.yPl = stored(values.ys - z);
    plastic.Wz = stored(Wz);
    plastic.zetaPl = stored(zeta);
    plastic.Weta = stored(Weta);
    plastic.etaPl = stored(-eta);
    plastic.Wzeta = stored(Wzeta);
    plastic.shapeYTop = stored(Wy / values.WyTop);
    plastic.shapeYBottom = stored(Wy / values.WyBottom);
    plastic.shapeZRight = stored(Wz / values.WzRight);
    plastic.shapeZLeft = stored(Wz / values.WzLeft);
    return plastic;
}
