// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/plastic_values.h"

#include "analysis/extended.h"
#include "section/geometry/compensated_sum.h"
#include "section/geometry/orientation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <span>
#include <system_error>

namespace
{

constexpr Extended kDegree = kPi / 180;

// Edges are summed in plain 80 bits in blocks this long, and the blocks' sums compensated,
// as the elastic sums are.
constexpr std::size_t kBlock = 16;

// From this many corners on two axes are found side by side.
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
    Part value()
    {
        flush();
        return Part{areaSum_.value() / 2, momentSum_.value() / 6};
    }

private:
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
        for (std::size_t r = 0; r < rings.count(); ++r) {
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
            const bool forward = counterClockwise != holes[r];
            ringStarts_.push_back(order_.size());
            for (std::size_t k = 0; k <= n; ++k) {
                order_.push_back(static_cast<std::uint32_t>(
                    rings.begin(r) + (forward ? (first + k) % n : (first + n - k) % n)));
            }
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

private:
    std::vector<std::uint32_t> order_;
    std::vector<std::size_t> ringStarts_; // where each ring begins in order_, then its end
};

// The section cut by the lines t = c of one direction. The search for the halving line
// narrows an interval [lo, hi] of c; an edge wholly below lo counts in full for every c
// left, one wholly above hi not at all, so only the edges across the interval are visited
// again, and each narrowing halves the corners left inside it. The corners are turned into
// the direction's frame where they are needed rather than kept turned: a section of ten
// million corners would otherwise hold a third of a gigabyte more for each direction.
class AxisCut
{
public:
    AxisCut(const Rings &rings, const EdgeOrder &edges, const SectionValues &values, Extended dy,
            Extended dz)
        : corners_(rings.corners()), edges_(edges), ys_(values.ys), zs_(values.zs), dy_(dy), dz_(dz)
    {
        PartSum whole;
        edges_.forEach([&](std::uint32_t, const Edge &e) {
            if (across(e))
                whole.add(point(e.from), point(e.to), kAbove);
        });
        whole_ = whole.value();
    }

    // The axis t = c that halves the area, and the integral of |t - c| over the section.
    HalvingAxis plasticAxis()
    {
        const Extended half = whole_.area / 2;
        Extended lo = position(edges_.edge(0).from);
        Extended hi = lo;
        edges_.forEach([&](std::uint32_t, const Edge &e) {
            lo = std::min(lo, position(e.from));
            hi = std::max(hi, position(e.from));
        });
        Part atLo;
        Part atHi = whole_;
        // The first narrowing looks at every corner and edge where they lie; only what is
        // left inside the interval is listed, so that the lists start at about half of them.
        // The corners inside (lo, hi) and the edges across it, fewer with each narrowing, in
        // the order of the edges.
        std::vector<std::uint32_t> inside;
        std::vector<std::uint32_t> active;
        std::size_t candidates = 0;
        edges_.forEach([&](std::uint32_t, const Edge &e) {
            const Extended t = position(e.from);
            candidates += t > lo && t < hi ? 1 : 0;
        });
        if (candidates > 0) {
            const Extended c = medianOfSample(sampleOfAll(lo, hi, candidates));
            PartSum sum;
            edges_.forEach([&](std::uint32_t, const Edge &e) {
                if (across(e))
                    sum.add(point(e.from), point(e.to), c);
            });
            const Part part = sum.value();
            if (part.area < half) {
                lo = c;
                atLo = part;
            } else {
                hi = c;
                atHi = part;
            }
        }
        edges_.forEach([&](std::uint32_t k, const Edge &e) {
            if (!across(e))
                return;
            const Extended low = std::min(position(e.from), position(e.to));
            const Extended high = std::max(position(e.from), position(e.to));
            if (!(high > lo)) // wholly below lo: counts in full from here on
                fixed_.add(point(e.from), point(e.to), kAbove);
            else if (low < hi)
                active.push_back(k);
        });
        edges_.forEach([&](std::uint32_t, const Edge &e) {
            const Extended t = position(e.from);
            if (t > lo && t < hi)
                inside.push_back(e.from);
        });
        while (true) {
            std::erase_if(inside, [&](std::uint32_t i) {
                const Extended t = position(i);
                return !(t > lo && t < hi);
            });
            if (inside.empty())
                break;
            const Extended c = medianOfSample(sampleOf(inside));
            const Part part = below(active, c);
            if (part.area < half) {
                lo = c;
                atLo = part;
                // Edges now wholly below lo count in full from here on.
                const auto rest =
                    std::partition(active.begin(), active.end(), [&](std::uint32_t i) {
                        const Edge e = edges_.edge(i);
                        return std::max(position(e.from), position(e.to)) > lo;
                    });
                for (auto i = rest; i != active.end(); ++i)
                    fixed_.add(point(edges_.edge(*i).from), point(edges_.edge(*i).to), kAbove);
                active.erase(rest, active.end());
            } else {
                hi = c;
                atHi = part;
                std::erase_if(active, [&](std::uint32_t i) {
                    const Edge e = edges_.edge(i);
                    return std::min(position(e.from), position(e.to)) >= hi;
                });
            }
        }
        // No corner lies inside (lo, hi): there the area below is A(s) = a0 + a1 s + a2 s^2
        // of the position lo + s (hi - lo), through its values at s = 0, 1/2 and 1. It rises,
        // so the root of A(s) = half in [0, 1] is the one written without cancellation.
        const Extended width = hi - lo;
        const Extended a0 = atLo.area;
        const Extended am = below(active, lo + width / 2).area;
        const Extended a2 = 2 * (atHi.area - 2 * am + a0);
        const Extended a1 = atHi.area - a0 - a2;
        const Extended rest = half - a0;
        Extended s = 0;
        const Extended denominator =
            a1 + extended::sqrt(std::max(Extended{0}, a1 * a1 + 4 * a2 * rest));
        if (rest > 0 && denominator > 0)
            s = std::clamp(2 * rest / denominator, Extended{0}, Extended{1});
        Extended c = lo + s * width;
        if (atHi.area == half && !(s < 1))
            c = middleOfGap(hi, half);
        // The first moments of both halves about t = c: above, that of the whole less that
        // below, less c times the area above; below, c times the area below less its moment.
        const Part under = below(active, c);
        const Extended modulus = (whole_.moment - under.moment) - c * (whole_.area - under.area) +
                                 (c * under.area - under.moment);
        return {c, modulus};
    }

private:
    static constexpr Extended kAbove = std::numeric_limits<double>::infinity();

    // Corner i in the frame of the direction, as the same operations give it every time.
    Point point(std::uint32_t i) const
    {
        const Extended y = Extended{corners_[i].y} - ys_;
        const Extended z = Extended{corners_[i].z} - zs_;
        return Point{dy_ * y + dz_ * z, dy_ * z - dz_ * y};
    }
    Extended position(std::uint32_t i) const
    {
        return dy_ * (Extended{corners_[i].z} - zs_) - dz_ * (Extended{corners_[i].y} - ys_);
    }

    // Whether an edge crosses lines of this direction: one along the axis adds nothing.
    bool across(const Edge &e) const { return position(e.from) != position(e.to); }

    // As sampleOf, over the `count` corners whose positions lie inside (lo, hi), taken in
    // the order of the edges without listing them.
    std::vector<Extended> sampleOfAll(Extended lo, Extended hi, std::size_t count) const
    {
        constexpr std::size_t kSample = 63;
        const std::size_t picks = std::min(kSample, count);
        std::vector<Extended> sample;
        sample.reserve(picks);
        std::size_t seen = 0;
        edges_.forEach([&](std::uint32_t, const Edge &e) {
            const Extended t = position(e.from);
            if (!(t > lo && t < hi))
                return;
            // The k-th pick is the corner number k * count / picks among them.
            if (sample.size() < picks && seen == sample.size() * count / picks)
                sample.push_back(t);
            ++seen;
        });
        return sample;
    }

    // The positions of some corners spread evenly over `inside`, as medianOfSample picks
    // them.
    std::vector<Extended> sampleOf(const std::vector<std::uint32_t> &inside) const
    {
        constexpr std::size_t kSample = 63;
        const std::size_t count = std::min(kSample, inside.size());
        std::vector<Extended> sample;
        sample.reserve(count);
        for (std::size_t k = 0; k < count; ++k)
            sample.push_back(position(inside[k * inside.size() / count]));
        return sample;
    }

    // A section in parts apart may be halved by every line of a gap between them, from
    // `start` up to the next corner; the modulus is the same for all of them, and the middle
    // of the gap is the one that a symmetric section has on its axis.
    Extended middleOfGap(Extended start, Extended half) const
    {
        Extended next = kAbove;
        edges_.forEach([&](std::uint32_t, const Edge &e) {
            if (position(e.from) > start)
                next = std::min(next, position(e.from));
        });
        if (next == kAbove)
            return start;
        PartSum sum;
        edges_.forEach([&](std::uint32_t, const Edge &e) {
            if (across(e))
                sum.add(point(e.from), point(e.to), next);
        });
        return sum.value().area == half ? start + (next - start) / 2 : start;
    }

    // The part below t = c: the edges counted in full so far and the parts of the others.
    Part below(const std::vector<std::uint32_t> &active, Extended c) const
    {
        PartSum sum = fixed_;
        for (const std::uint32_t i : active)
            sum.add(point(edges_.edge(i).from), point(edges_.edge(i).to), c);
        return sum.value();
    }

    std::span<const Corner> corners_;
    const EdgeOrder &edges_;
    Extended ys_;
    Extended zs_;
    Extended dy_;
    Extended dz_;
    Part whole_;
    PartSum fixed_;
};

double stored(Extended value)
{
    return static_cast<double>(value) + 0.0;
}

} // namespace

PlasticValues plasticValues(const Rings &rings, const std::vector<bool> &holes,
                            const SectionValues &values)
{
    const EdgeOrder edges(rings, holes);
    return plasticValuesFrom(values, rings.cornerCount(), [&](Extended dy, Extended dz) {
        return AxisCut(rings, edges, values, dy, dz).plasticAxis();
    });
}

Extended medianOfSample(const std::vector<Extended> &values)
{
    constexpr std::size_t kSample = 63;
    std::array<Extended, kSample> sample{};
    const std::size_t count = std::min(kSample, values.size());
    for (std::size_t k = 0; k < count; ++k)
        sample[k] = values[k * values.size() / count];
    const auto middle = sample.begin() + std::ptrdiff_t(count / 2);
    std::nth_element(sample.begin(), middle, sample.begin() + std::ptrdiff_t(count));
    return *middle;
}

PlasticValues plasticValuesFrom(const SectionValues &values, std::size_t corners,
                                const HalvingAxisAlong &axis)
{
    // Parallel to y, t = z - zs; parallel to z, t = -(y - ys); parallel to eta, t = zeta;
    // parallel to zeta, t = -eta. A quarter turn is taken exactly.
    Extended c = 1;
    Extended s = 0;
    if (values.alpha == 90) {
        c = 0;
        s = 1;
    } else if (values.alpha != 0) {
        c = extended::cos(values.alpha * kDegree);
        s = extended::sin(values.alpha * kDegree);
    }
    const std::array<std::array<Extended, 2>, 4> directions = {{{1, 0}, {0, 1}, {c, s}, {-s, c}}};
    auto along = [&](std::size_t k) { return axis(directions[k][0], directions[k][1]); };
    std::array<HalvingAxis, 4> axes;
    // A large section two axes at a time: each cut holds lists as long as the corners, so
    // more at once would cost more memory than the time they save is worth.
    for (std::size_t k = 0; k < 4; k += 2) {
        if (corners >= kCornersForThreads) {
            try {
                auto second = std::async(std::launch::async, along, k + 1);
                axes[k] = along(k);
                axes[k + 1] = second.get();
                continue;
            } catch (const std::system_error &) { // no thread to be had: one after the other
            }
        }
        axes[k] = along(k);
        axes[k + 1] = along(k + 1);
    }
    const auto [y, Wy] = axes[0];
    const auto [z, Wz] = axes[1];
    const auto [zeta, Weta] = axes[2];
    const auto [eta, Wzeta] = axes[3];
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
