#include "werte/plastic_values.h"

#include "analysis/extended.h"
#include "werte/compensated_sum.h"
#include "werte/orientation.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr Extended kDegree = 3.141592653589793238462643383279502884L / 180;

// Edges are summed in plain 80 bits in blocks this long, and the blocks' sums compensated,
// as the elastic sums are.
constexpr std::size_t kBlock = 16;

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

class AxisCut
{
public:
    AxisCut(const Rings &rings, const std::vector<bool> &holes, const SectionValues &values,
            Extended dy, Extended dz)
        : rings_(rings)
    {
        // Each ring counter-clockwise from its first corner in sweep order, so that a ring
        // gives the same sums bit for bit whichever way round and from wherever it was given.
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
            const bool forward =
                orientation(ring[(first + n - 1) % n], ring[first], ring[(first + 1) % n]) > 0;
            for (std::size_t k = 0; k < n; ++k) {
                const Corner &c = ring[forward ? (first + k) % n : (first + n - k) % n];
                const Extended y = Extended{c.y} - values.ys;
                const Extended z = Extended{c.z} - values.zs;
                points_.push_back(Point{dy * y + dz * z, dy * z - dz * y});
            }
            // The ring counts positive, a hole negative.
            signs_.push_back(holes[r] ? -1 : 1);
        }
        whole_ = below(kAbove);
    }

    // The part below t = c, c = kAbove for the whole section.
    Part below(Extended c) const
    {
        CompensatedSum area;
        CompensatedSum moment;
        for (std::size_t r = 0; r < rings_.count(); ++r) {
            const Part part = ringPart(r, c);
            area.add(signs_[r] * part.area);
            moment.add(signs_[r] * part.moment);
        }
        return Part{area.value(), moment.value()};
    }

    // The distinct positions of the corners across the axis, rising.
    std::vector<Extended> levels() const
    {
        std::vector<Extended> levels;
        levels.reserve(points_.size());
        for (const Point &p : points_)
            levels.push_back(p.t);
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        return levels;
    }

    const Part &whole() const { return whole_; }

private:
    static constexpr Extended kAbove = HUGE_VALL;

    Part ringPart(std::size_t r, Extended c) const
    {
        const std::size_t begin = rings_.begin(r);
        const std::size_t n = rings_.size(r);
        CompensatedSum area;
        CompensatedSum moment;
        for (std::size_t blockStart = 0; blockStart < n; blockStart += kBlock) {
            Extended a = 0;
            Extended m = 0;
            const std::size_t blockEnd = std::min(n, blockStart + kBlock);
            for (std::size_t i = blockStart; i < blockEnd; ++i) {
                const Point &p = points_[begin + i];
                const Point &q = points_[begin + (i + 1 < n ? i + 1 : 0)];
                if (p.t <= c && q.t <= c) {
                    addSegment(p, q, a, m);
                } else if (p.t < c || q.t < c) {
                    // The edge crosses the axis: the part of it below.
                    const Point cut{p.u + (c - p.t) * (q.u - p.u) / (q.t - p.t), c};
                    if (p.t < c)
                        addSegment(p, cut, a, m);
                    else
                        addSegment(cut, q, a, m);
                }
            }
            area.add(a);
            moment.add(m);
        }
        return Part{area.value() / 2, moment.value() / 6};
    }

    const Rings &rings_;
    std::vector<Point> points_;
    std::vector<Extended> signs_;
    Part whole_;
};

struct PlasticAxis {
    Extended position; // c, the axis t = c
    Extended modulus;
};

// The axis t = c that halves the area, and the integral of |t - c| over the section.
PlasticAxis plasticAxis(const AxisCut &cut)
{
    const std::vector<Extended> levels = cut.levels();
    const Extended half = cut.whole().area / 2;
    // The area below levels[lo] is below half, that below levels[hi] is not.
    std::size_t lo = 0;
    std::size_t hi = levels.size() - 1;
    Part atLo;
    Part atHi = cut.whole();
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const Part part = cut.below(levels[mid]);
        if (part.area < half) {
            lo = mid;
            atLo = part;
        } else {
            hi = mid;
            atHi = part;
        }
    }
    // A(s) = a0 + a1 s + a2 s^2 for the position levels[lo] + s (levels[hi] - levels[lo]),
    // through its values at s = 0, 1/2 and 1. It rises, so the root of A(s) = half in [0, 1]
    // is the one written without cancellation.
    const Extended width = levels[hi] - levels[lo];
    const Extended a0 = atLo.area;
    const Extended am = cut.below(levels[lo] + width / 2).area;
    const Extended a2 = 2 * (atHi.area - 2 * am + a0);
    const Extended a1 = atHi.area - a0 - a2;
    const Extended rest = half - a0;
    Extended s = 0;
    const Extended denominator = a1 + std::sqrt(std::max(Extended{0}, a1 * a1 + 4 * a2 * rest));
    if (rest > 0 && denominator > 0)
        s = std::clamp(2 * rest / denominator, Extended{0}, Extended{1});
    const Extended c = levels[lo] + s * width;
    // The first moments of both halves about t = c: above, that of the whole less that
    // below, less c times the area above; below, c times the area below less its moment.
    const Part below = cut.below(c);
    const Part &whole = cut.whole();
    const Extended modulus = (whole.moment - below.moment) - c * (whole.area - below.area) +
                             (c * below.area - below.moment);
    return PlasticAxis{c, modulus};
}

double stored(Extended value)
{
    return static_cast<double>(value) + 0.0;
}

} // namespace

PlasticValues plasticValues(const Rings &rings, const std::vector<bool> &holes,
                            const SectionValues &values)
{
    PlasticValues plastic;
    // Parallel to y, t = z - zs; parallel to z, t = -(y - ys).
    const PlasticAxis y = plasticAxis(AxisCut(rings, holes, values, 1, 0));
    const PlasticAxis z = plasticAxis(AxisCut(rings, holes, values, 0, 1));
    plastic.zPl = stored(values.zs + y.position);
    plastic.Wy = stored(y.modulus);
    plastic.yPl = stored(values.ys - z.position);
    plastic.Wz = stored(z.modulus);
    // Parallel to eta, t = zeta; parallel to zeta, t = -eta. A quarter turn is taken exactly.
    Extended c = 1;
    Extended s = 0;
    if (values.alpha == 90) {
        c = 0;
        s = 1;
    } else if (values.alpha != 0) {
        c = std::cos(values.alpha * kDegree);
        s = std::sin(values.alpha * kDegree);
    }
    const PlasticAxis eta = plasticAxis(AxisCut(rings, holes, values, c, s));
    const PlasticAxis zeta = plasticAxis(AxisCut(rings, holes, values, -s, c));
    plastic.zetaPl = stored(eta.position);
    plastic.Weta = stored(eta.modulus);
    plastic.etaPl = stored(-zeta.position);
    plastic.Wzeta = stored(zeta.modulus);
    plastic.shapeYTop = stored(y.modulus / values.WyTop);
    plastic.shapeYBottom = stored(y.modulus / values.WyBottom);
    plastic.shapeZRight = stored(z.modulus / values.WzRight);
    plastic.shapeZLeft = stored(z.modulus / values.WzLeft);
    return plastic;
}
