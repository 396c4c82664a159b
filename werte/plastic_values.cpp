// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/plastic_values.h"

#include "analysis/extended.h"
#include "werte/compensated_sum.h"
#include "werte/orientation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <system_error>

namespace
{

constexpr Extended kDegree = (Extended{3.141592653589793} + 1.2246467991473532e-16) / 180;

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

// The section cut by the lines t = c of one direction. The search for the halving line
// narrows an interval [lo, hi] of c; an edge wholly below lo counts in full for every c
// left, one wholly above hi not at all, so only the edges across the interval are visited
// again, and each narrowing halves the corners left inside it.
class AxisCut
{
public:
    AxisCut(const Rings &rings, const std::vector<bool> &holes, const SectionValues &values,
            Extended dy, Extended dz)
    {
        // Each ring counter-clockwise, each hole clockwise, from its first corner in sweep
        // order: then every edge counts with its own sign, and a ring gives the same sums bit
        // for bit whichever way round and from wherever it was given.
        points_.reserve(rings.cornerCount());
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
            const std::size_t begin = points_.size();
            for (std::size_t k = 0; k < n; ++k) {
                const Corner &c = ring[forward ? (first + k) % n : (first + n - k) % n];
                const Extended y = Extended{c.y} - values.ys;
                const Extended z = Extended{c.z} - values.zs;
                points_.push_back(Point{dy * y + dz * z, dy * z - dz * y});
            }
            for (std::size_t k = 0; k < n; ++k) {
                const auto from = static_cast<std::uint32_t>(begin + k);
                const auto to = static_cast<std::uint32_t>(begin + (k + 1 < n ? k + 1 : 0));
                if (points_[from].t != points_[to].t) // edges along the axis add nothing
                    edges_.push_back(Edge{from, to});
            }
        }
        PartSum whole;
        for (const Edge &e : edges_)
            whole.add(points_[e.from], points_[e.to], kAbove);
        whole_ = whole.value();
    }

    const Part &whole() const { return whole_; }

    HalvingAxis plasticAxis()
    {
        const Extended half = whole_.area / 2;
        // The corners' positions inside (lo, hi), fewer with each narrowing.
        std::vector<Extended> inside;
        inside.reserve(points_.size());
        for (const Point &p : points_)
            inside.push_back(p.t);
        Extended lo = *std::min_element(inside.begin(), inside.end());
        Extended hi = *std::max_element(inside.begin(), inside.end());
        std::vector<Edge> active = edges_;
        Part atLo;
        Part atHi = whole_;
        while (true) {
            std::erase_if(inside, [&](Extended t) { return !(t > lo && t < hi); });
            if (inside.empty())
                break;
            const Extended c = medianOfSample(inside);
            const Part part = below(active, c);
            if (part.area < half) {
                lo = c;
                atLo = part;
                // Edges now wholly below lo count in full from here on.
                const auto rest = std::partition(active.begin(), active.end(), [&](const Edge &e) {
                    return std::max(points_[e.from].t, points_[e.to].t) > lo;
                });
                for (auto e = rest; e != active.end(); ++e)
                    fixed_.add(points_[e->from], points_[e->to], kAbove);
                active.erase(rest, active.end());
            } else {
                hi = c;
                atHi = part;
                std::erase_if(active, [&](const Edge &e) {
                    return std::min(points_[e.from].t, points_[e.to].t) >= hi;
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

    // A section in parts apart may be halved by every line of a gap between them, from
    // `start` up to the next corner; the modulus is the same for all of them, and the middle
    // of the gap is the one that a symmetric section has on its axis.
    Extended middleOfGap(Extended start, Extended half) const
    {
        Extended next = kAbove;
        for (const Point &p : points_) {
            if (p.t > start)
                next = std::min(next, p.t);
        }
        if (next == kAbove)
            return start;
        PartSum sum;
        for (const Edge &e : edges_)
            sum.add(points_[e.from], points_[e.to], next);
        return sum.value().area == half ? start + (next - start) / 2 : start;
    }

    struct Edge {
        std::uint32_t from;
        std::uint32_t to;
    };

    // The part below t = c: the edges counted in full so far and the parts of the others.
    Part below(const std::vector<Edge> &active, Extended c) const
    {
        PartSum sum = fixed_;
        for (const Edge &e : active)
            sum.add(points_[e.from], points_[e.to], c);
        return sum.value();
    }

    std::vector<Point> points_;
    std::vector<Edge> edges_;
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
    return plasticValuesFrom(values, rings.cornerCount(), [&](Extended dy, Extended dz) {
        return AxisCut(rings, holes, values, dy, dz).plasticAxis();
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
    // A large section two axes at a time: each cut holds a copy of the corners, so more at
    // once would cost more memory than the time they save is worth.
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
