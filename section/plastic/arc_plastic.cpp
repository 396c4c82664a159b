// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/arc_plastic.h"

#include "section/elastic/arc_section.h"
#include "section/geometry/arc_geometry.h"
#include "section/geometry/circular_segment.h"
#include "section/geometry/compensated_sum.h"
#include "section/plastic/halving_search.h"
#include "section/plastic/plastic_values.h"
#include "section/text/section_error.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace
{

// At most this many steps of a solve: Newton's method needs a handful, and halving the
// bracket, where a step of Newton's would leave it, about 64 to close an interval to its
// last bit.
constexpr int kMaxSteps = 200;

// A point in the frame of an axis direction through the centroid: u along the axis, t across
// it (the direction turned a quarter counter-clockwise).
struct Point {
    Extended u;
    Extended t;
};

// A piece of a ring's boundary along which t only rises or only falls: a straight edge, or an
// arc of at most a half circle from p to q with the half angle `halfAngle`, lying to the right
// of the chord for side = 1 (a positive bulge) and to its left for side = -1. `area` and
// `moment` are what the whole piece adds (BoundarySums), kept since the search adds them
// again and again.
struct Piece {
    Point p;
    Point q;
    Extended halfAngle = 0; // 0 for a straight edge
    Extended side = 1;
    Extended area = 0;
    Extended moment = 0;

    Extended low() const { return std::min(p.t, q.t); }
    Extended high() const { return std::max(p.t, q.t); }
};

// Of the part of the section where t < c: its area, the integral of t over it, and the
// width of the section along t = c (the derivative of the area in c).
struct Part {
    Extended area = 0;
    Extended moment = 0;
    Extended width = 0;
};

// Along a boundary that runs counter-clockwise round its region, the integrals of u dt and of
// t u dt, whose sums are the region's area and its first moment about t = 0.
struct Terms {
    Extended area = 0;
    Extended moment = 0;
};

Terms chordTerms(const Point &p, const Point &q)
{
    const Extended dt = q.t - p.t;
    return {(p.u + q.u) * dt / 2, dt * (2 * p.t * p.u + 2 * q.t * q.u + p.t * q.u + q.t * p.u) / 6};
}

// The arc from p to q is its chord and the circular segment between them: the loop along the
// arc and back along the chord runs counter-clockwise round the segment when the arc lies to
// the right of the chord, so the segment counts with the piece's side.
Terms arcTerms(const Point &p, const Point &q, Extended halfAngle, Extended side)
{
    Terms terms = chordTerms(p, q);
    const SegmentIntegrals unit = unitSegmentOfHalfAngle(halfAngle);
    const Extended du = q.u - p.u;
    const Extended dt = q.t - p.t;
    const Extended c2 = du * du + dt * dt;
    const Extended segmentArea = c2 * unit.area;
    // The normal towards the arc times the chord length, its t component.
    const Extended normalT = -side * du;
    terms.area += side * segmentArea;
    terms.moment += side * ((p.t + q.t) / 2 * segmentArea + normalT * c2 * unit.t);
    return terms;
}

Piece pieceOf(const Point &p, const Point &q, Extended halfAngle, Extended side)
{
    const Terms terms = halfAngle == 0 ? chordTerms(p, q) : arcTerms(p, q, halfAngle, side);
    return {p, q, halfAngle, side, terms.area, terms.moment};
}

struct BoundarySums {
    CompensatedSum area;
    CompensatedSum moment;
    CompensatedSum width;

    Part value() const { return {area.value(), moment.value(), width.value()}; }

    void add(const Terms &terms)
    {
        area.add(terms.area);
        moment.add(terms.moment);
    }

    void addWhole(const Piece &piece) { add({piece.area, piece.moment}); }
};

// An arc in its own frame: m the chord's middle, e the chord's direction, n the normal
// towards the arc, L half the chord, R the radius. The point at angle psi from the middle of
// the arc (-phi at its start, phi at its end) lies at
//   m + R sin(psi) e + R (cos psi - cos phi) n,
// with the last term written as a product, so that neither loses digits on a flat arc.
class ArcFrame
{
public:
    // An edge of the drawing gives the chord q - p as turned from the difference of its
    // corners, which keeps the digits of a short chord, and the sine of its half angle from
    // the bulge, which keeps those of an arc all but a full circle round.
    ArcFrame(const Point &p, const Point &q, const Point &chordVector, Extended halfAngle,
             Extended side, Extended sinHalfAngle)
        : phi_(halfAngle)
    {
        const Extended du = chordVector.u;
        const Extended dt = chordVector.t;
        const Extended chord = length(du, dt);
        m_ = {(p.u + q.u) / 2, (p.t + q.t) / 2};
        e_ = {du / chord, dt / chord};
        n_ = {side * e_.t, -side * e_.u};
        R_ = chord / 2 / sinHalfAngle;
    }

    // For pieces, no more than half circles.
    ArcFrame(const Point &p, const Point &q, Extended halfAngle, Extended side)
        : ArcFrame(p, q, {q.u - p.u, q.t - p.t}, halfAngle, side, extended::sin(halfAngle))
    {
    }

    Point at(Extended psi) const
    {
        const Extended along = R_ * extended::sin(psi);
        const Extended across =
            2 * R_ * extended::sin((phi_ + psi) / 2) * extended::sin((phi_ - psi) / 2);
        return {m_.u + along * e_.u + across * n_.u, m_.t + along * e_.t + across * n_.t};
    }

    // dt / dpsi
    Extended slope(Extended psi) const
    {
        return R_ * (extended::cos(psi) * e_.t - extended::sin(psi) * n_.t);
    }

    // The angles in (-phi, phi) at which t turns back: where the direction of travel is
    // along the axis, sin psi = e.t and cos psi = n.t, and half a turn from there.
    // Two at most, in ascending order, then phi.
    std::array<Extended, 3> turningAngles() const
    {
        const Extended first = extended::atan2(e_.t, n_.t);
        std::array<Extended, 3> angles;
        std::size_t count = 0;
        for (const Extended psi : {first - kPi, first, first + kPi}) {
            if (psi > -phi_ && psi < phi_)
                angles[count++] = psi;
        }
        std::fill(angles.begin() + std::ptrdiff_t(count), angles.end(), phi_);
        return angles;
    }

    // The angle at which the arc, whose t rises or falls (`rising`) from its start to its
    // end, crosses t = c, c strictly between the two.
    Extended crossing(Extended c, bool rising) const
    {
        Extended a = -phi_;
        Extended b = phi_;
        Extended psi = 0;
        for (int step = 0; step < kMaxSteps; ++step) {
            const Extended f = at(psi).t - c;
            if (f == 0)
                break;
            if ((f < 0) == rising)
                a = psi;
            else
                b = psi;
            Extended next = psi - f / slope(psi);
            if (!(next > a && next < b))
                next = a + (b - a) / 2;
            if (next == psi || !(next > a && next < b))
                break;
            psi = next;
        }
        return psi;
    }

private:
    Extended phi_;
    Point m_{};
    Point e_{};
    Point n_{};
    Extended R_ = 0;
};

// The weight of a piece where the rings are weighted, a factor on all it adds; where they are
// not, nothing to multiply by.
struct Unweighted {
};
Terms weighted(const Terms &terms, Unweighted)
{
    return terms;
}
Terms weighted(const Terms &terms, Extended w)
{
    return {w * terms.area, w * terms.moment};
}
Extended weighted(Extended value, Unweighted)
{
    return value;
}
Extended weighted(Extended value, Extended w)
{
    return w * value;
}

// The part of a piece below t = c, `piece` holding its whole terms already weighted.
template <typename Weight>
void addBelow(const Piece &piece, Extended c, BoundarySums &sums, Weight weight)
{
    if (piece.high() <= c) {
        sums.addWhole(piece);
        return;
    }
    if (piece.low() >= c)
        return;
    const bool rising = piece.p.t < c;
    Point cut{};
    Extended halfAngle = 0;
    if (piece.halfAngle == 0) {
        const Point &p = piece.p;
        const Point &q = piece.q;
        cut = {p.u + (c - p.t) * (q.u - p.u) / (q.t - p.t), c};
    } else {
        const ArcFrame arc(piece.p, piece.q, piece.halfAngle, piece.side);
        const Extended psi = arc.crossing(c, rising);
        cut = {arc.at(psi).u, c};
        halfAngle = rising ? (psi + piece.halfAngle) / 2 : (piece.halfAngle - psi) / 2;
    }
    const Point &from = rising ? piece.p : cut;
    const Point &to = rising ? cut : piece.q;
    sums.add(weighted(
        halfAngle == 0 ? chordTerms(from, to) : arcTerms(from, to, halfAngle, piece.side), weight));
    sums.width.add(weighted(rising ? cut.u : -cut.u, weight));
}

// The section's pieces as seen across the lines t = c of one direction, for HalvingSearch;
// weighted, each piece counts with ringWeights[r] of its ring r, a ring of weight 0 left out.
template <bool kWeighted = false> class ArcCut
{
public:
    using Sum = BoundarySums;

    ArcCut(const std::vector<BulgeRing> &rings, const std::vector<bool> &forward,
           const SectionValues &values, Extended dy, Extended dz,
           std::span<const Extended> ringWeights = {})
    {
        auto turned = [&](Extended y, Extended z) {
            return Point{dy * y + dz * z, dy * z - dz * y};
        };
        auto frame = [&](const BulgeVertex &v) {
            return turned(Extended{v.y} - values.ys, Extended{v.z} - values.zs);
        };
        std::size_t edges = 0;
        for (const BulgeRing &ring : rings)
            edges += ring.size();
        pieces_.reserve(edges); // an arc cut where it turns back adds one or two more
        for (std::size_t r = 0; r < rings.size(); ++r) {
            if constexpr (kWeighted) {
                if (ringWeights[r] == 0)
                    continue;
            }
            const BulgeRing &ring = rings[r];
            const std::size_t n = ring.size();
            const std::size_t first = pieces_.size();
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t next = i + 1 < n ? i + 1 : 0;
                // Run backwards, an edge goes from its end to its start and bulges the other
                // way.
                const BulgeVertex &from = forward[r] ? ring[i] : ring[next];
                const BulgeVertex &to = forward[r] ? ring[next] : ring[i];
                const Extended bulge = forward[r] ? Extended{ring[i].bulge} : -ring[i].bulge;
                addEdge(frame(from), frame(to),
                        turned(Extended{to.y} - from.y, Extended{to.z} - from.z), bulge);
            }
            if constexpr (kWeighted) {
                for (std::size_t k = first; k < pieces_.size(); ++k) {
                    pieces_[k].area *= ringWeights[r];
                    pieces_[k].moment *= ringWeights[r];
                }
                weights_.resize(pieces_.size(), ringWeights[r]);
            } else {
                static_cast<void>(first);
            }
        }
        if (pieces_.size() > std::numeric_limits<std::uint32_t>::max())
            throw SectionError("the drawing has more edges than the plastic values can take");
    }

    template <typename F> void forEach(F &&f) const
    {
        for (std::uint32_t k = 0; k < pieces_.size(); ++k)
            f(k, span(k));
    }
    HalvingSpan span(std::uint32_t k) const { return {pieces_[k].p.t, pieces_[k].q.t}; }
    Extended start(std::uint32_t k) const { return pieces_[k].p.t; }
    void add(BoundarySums &sums, std::uint32_t k, const HalvingSpan &, Extended c) const
    {
        if constexpr (kWeighted)
            addBelow(pieces_[k], c, sums, weights_[k]);
        else
            addBelow(pieces_[k], c, sums, Unweighted{});
    }
    void addToBoth(BoundarySums &sums, BoundarySums &other, std::uint32_t k,
                   const HalvingSpan &) const
    {
        sums.addWhole(pieces_[k]);
        other.addWhole(pieces_[k]);
    }

private:
    // An edge as pieces along which t runs one way, an arc cut where it turns back.
    void addEdge(const Point &p, const Point &q, const Point &chord, Extended bulge)
    {
        if (bulge == 0) {
            if (p.t != q.t) // edges along the axis add nothing
                pieces_.push_back(pieceOf(p, q, 0, 1));
            return;
        }
        const Extended side = bulge < 0 ? -1 : 1;
        const Extended b = extended::fabs(bulge);
        const Extended phi = 2 * extended::atan(b);
        // The tangent turns through phi either side of the chord's direction, so an arc of
        // at most a half circle whose chord rises or falls more steeply than sin phi never
        // runs along the axis.
        const Extended sinPhi = 2 * b / (1 + b * b);
        if (b <= 1 &&
            chord.t * chord.t > (chord.u * chord.u + chord.t * chord.t) * sinPhi * sinPhi) {
            pieces_.push_back(pieceOf(p, q, phi, side));
            return;
        }
        const ArcFrame arc(p, q, chord, phi, side, sinPhi);
        Extended start = -phi;
        Point from = p;
        for (const Extended end : arc.turningAngles()) {
            const Point to = end == phi ? q : arc.at(end);
            if (end > start)
                pieces_.push_back(pieceOf(from, to, (end - start) / 2, side));
            start = end;
            from = to;
        }
    }

    std::vector<Piece> pieces_;
    std::vector<Extended> weights_; // for each piece, where weighted
};

// The axis t = c that halves the area, and the integral of |t - c| over the section; with
// weights, the weighted area and integral.
template <bool kWeighted> HalvingAxis halvingAxis(const ArcCut<kWeighted> &cut)
{
    const HalvingSearch search(cut);
    const Extended half = search.half();
    const Extended lo = search.lo();
    const Extended hi = search.hi();
    const Part atLo = search.atLo();
    const Part atHi = search.atHi();
    // No end of a piece lies inside (lo, hi): the area below rises smoothly there, with the
    // width as its slope. From where the straight line between the ends meets half, Newton's
    // steps, any that would leave the bracket replaced by halving it.
    Extended a = lo;
    Extended b = hi;
    Extended c = lo;
    if (atHi.area > atLo.area)
        c = lo + (hi - lo) * ((half - atLo.area) / (atHi.area - atLo.area));
    c = std::clamp(c, lo, hi);
    Part under = search.below(c);
    for (int step = 0; step < kMaxSteps && under.area != half; ++step) {
        if (under.area < half)
            a = c;
        else
            b = c;
        Extended next = under.width > 0 ? c - (under.area - half) / under.width : a;
        if (!(next > a && next < b))
            next = a + (b - a) / 2;
        if (next == c || !(next > a && next < b))
            break;
        c = next;
        under = search.below(c);
    }
    if (atHi.area == half && c == hi)
        c = search.middleOfGap(hi);
    under = search.below(c);
    const Part whole = search.whole();
    const Extended modulus = (whole.moment - under.moment) - c * (whole.area - under.area) +
                             (c * under.area - under.moment);
    return {c, modulus, whole.area};
}

} // namespace

PlasticValues arcPlasticValues(const std::vector<BulgeRing> &rings, const std::vector<bool> &holes,
                               const SectionValues &values)
{
    // Each ring counter-clockwise and each hole clockwise, so that every edge counts with its
    // own sign; a ring's direction is that of its signed area.
    std::vector<bool> forward;
    std::size_t corners = 0;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const bool counterClockwise = !(ringIntegrals(rings[r], values.ys, values.zs).A < 0);
        forward.push_back(counterClockwise != holes[r]);
        corners += rings[r].size();
    }
    return plasticValuesFrom(values, corners, [&](Extended dy, Extended dz) {
        return halvingAxis(ArcCut(rings, forward, values, dy, dz));
    });
}

std::array<HalvingAxis, 4> weightedArcHalvingAxes(const std::vector<BulgeRing> &rings,
                                                  std::span<const Extended> weights,
                                                  const SectionValues &axes)
{
    std::vector<bool> forward;
    std::size_t corners = 0;
    for (const BulgeRing &ring : rings) {
        forward.push_back(!(ringIntegrals(ring, axes.ys, axes.zs).A < 0));
        corners += ring.size();
    }
    return halvingAxesAlong(axes.alpha, corners, [&](Extended dy, Extended dz) {
        return halvingAxis(ArcCut<true>(rings, forward, axes, dy, dz, weights));
    });
}
