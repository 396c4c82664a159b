/*
 * Looks for a place where two edges of a set of rings, straight or arc, touch or cross within a
 * tolerance, other than at a corner the two share as neighbours. Each edge becomes an Edge with a
 * widened bounding box; the edges are sorted by the low y of their boxes and swept, so that only
 * pairs with overlapping boxes are compared. For such a pair, contact gathers candidate points
 * from the ends and from the full lines or circles, and onEdge decides which of them lie on both
 * edges. The first hit ends the search.
 */
#include "werte/arcs/ring_contact.h"

#include "werte/arcs/arc_geometry.h"

#include <algorithm>
#include <cmath>

namespace
{

struct Point {
    Extended y = 0;
    Extended z = 0;
};

Extended distance(Point a, Point b)
{
    return std::hypot(a.y - b.y, a.z - b.z);
}

struct Edge {
    ArcEdge arc;
    bool straight = true; // the arc within the tolerance of its chord counts as straight
    // Radius and centre are set only when the edge is not straight; a straight edge leaves them at
    // zero.
    Extended radius = 0;
    Point centre;
    std::size_t ring = 0;
    std::size_t index = 0;
    Extended yMin = 0, yMax = 0, zMin = 0, zMax = 0;

    Point start() const { return {arc.y1, arc.z1}; }
    Point end() const { return {arc.y2, arc.z2}; }
};

Edge edgeFor(const BulgeRing &ring, std::size_t r, std::size_t i, Extended tolerance)
{
    Edge edge;
    edge.arc = edgeOf(ring, i);
    edge.ring = r;
    edge.index = i;
    // Half the chord times the bulge is the arc's height over its chord: a chord of 10 with bulge
    // 0.001 rises 0.005, so under a tolerance of 0.01 it is treated as a line.
    edge.straight =
        edge.arc.straight() || edge.arc.chordLength() * std::fabs(edge.arc.bulge) / 2 < tolerance;
    // onEdge accepts a point up to one tolerance away from each edge, so both boxes must grow by
    // that much or the sweep would drop pairs that contact would report.
    edge.yMin = std::min(edge.arc.y1, edge.arc.y2) - tolerance;
    edge.yMax = std::max(edge.arc.y1, edge.arc.y2) + tolerance;
    edge.zMin = std::min(edge.arc.z1, edge.arc.z2) - tolerance;
    edge.zMax = std::max(edge.arc.z1, edge.arc.z2) + tolerance;
    if (!edge.straight) {
        edge.radius = edge.arc.radius();
        edge.centre = {edge.arc.centreY(), edge.arc.centreZ()};
        // The circle's box holds the arc's.
        edge.yMin = std::min(edge.yMin, edge.centre.y - edge.radius - tolerance);
        edge.yMax = std::max(edge.yMax, edge.centre.y + edge.radius + tolerance);
        edge.zMin = std::min(edge.zMin, edge.centre.z - edge.radius - tolerance);
        edge.zMax = std::max(edge.zMax, edge.centre.z + edge.radius + tolerance);
    }
    return edge;
}

bool onEdge(const Edge &edge, Point p, Extended tolerance)
{
    if (edge.straight) {
        const Extended dy = edge.arc.y2 - edge.arc.y1;
        const Extended dz = edge.arc.z2 - edge.arc.z1;
        // The foot of p on the chord, as a fraction held to 0..1, so beyond an end the distance is
        // measured to that end. The edge's two ends must differ, since its squared length is the
        // divisor.
        const Extended along =
            std::clamp(((p.y - edge.arc.y1) * dy + (p.z - edge.arc.z1) * dz) / (dy * dy + dz * dz),
                       Extended{0}, Extended{1});
        return distance(p, {edge.arc.y1 + along * dy, edge.arc.z1 + along * dz}) <= tolerance;
    }
    // On the circle, and on the arc's side of the chord, where all of the arc lies.
    const Extended towardsArc = (p.y - (edge.arc.y1 + edge.arc.y2) / 2) * edge.arc.normalY() +
                                (p.z - (edge.arc.z1 + edge.arc.z2) / 2) * edge.arc.normalZ();
    return std::fabs(distance(p, edge.centre) - edge.radius) <= tolerance &&
           towardsArc >= -tolerance;
}

// Where the line through a straight edge meets the circle of an arc.
void lineCircle(const Edge &line, const Edge &circle, Extended tolerance,
                std::vector<Point> &points)
{
    const Extended dy = line.arc.y2 - line.arc.y1;
    const Extended dz = line.arc.z2 - line.arc.z1;
    const Extended length = std::hypot(dy, dz);
    const Extended ey = dy / length, ez = dz / length;
    const Extended along =
        (circle.centre.y - line.arc.y1) * ey + (circle.centre.z - line.arc.z1) * ez;
    const Point foot{line.arc.y1 + along * ey, line.arc.z1 + along * ez};
    const Extended h = distance(foot, circle.centre);
    // A line that misses or cuts the circle by no more than the tolerance gives one touching
    // point, the foot of the perpendicular.
    if (std::fabs(h - circle.radius) <= tolerance) {
        points.push_back(foot);
    } else if (h < circle.radius) {
        // Half the chord cut from the line: radius 5 and h 3 give sqrt(2 * 8) = 4, so the points
        // lie 4 either side of the foot.
        const Extended half = std::sqrt((circle.radius - h) * (circle.radius + h));
        points.push_back({foot.y + half * ey, foot.z + half * ez});
        points.push_back({foot.y - half * ey, foot.z - half * ez});
    }
}

void circleCircle(const Edge &a, const Edge &b, Extended tolerance, std::vector<Point> &points)
{
    const Extended d = distance(a.centre, b.centre);
    if (d <= tolerance)
        return; // concentric: only shared stretches, which the ends find
    const Extended ey = (b.centre.y - a.centre.y) / d;
    const Extended ez = (b.centre.z - a.centre.z) / d;
    // Distance from a's centre to the line through both intersections: radii 5 and 5 with d = 6
    // give 36 / 12 = 3, then h2 = 25 - 9 = 16 and points 4 to either side. It is negative when
    // that line lies behind a's centre.
    const Extended along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
    const Point base{a.centre.y + along * ey, a.centre.z + along * ez};
    // Touching from outside or from inside. Here h2 is near zero and rounding may give it either
    // sign, so it is not consulted.
    const bool tangent = std::fabs(d - (a.radius + b.radius)) <= tolerance ||
                         std::fabs(d - std::fabs(a.radius - b.radius)) <= tolerance;
    const Extended h2 = a.radius * a.radius - along * along;
    if (tangent) {
        points.push_back(base);
    } else if (h2 > 0) {
        const Extended h = std::sqrt(h2);
        points.push_back({base.y - h * ez, base.z + h * ey});
        points.push_back({base.y + h * ez, base.z - h * ey});
    }
}

void lineLine(const Edge &a, const Edge &b, std::vector<Point> &points)
{
    const Extended ay = a.arc.y2 - a.arc.y1, az = a.arc.z2 - a.arc.z1;
    const Extended by = b.arc.y2 - b.arc.y1, bz = b.arc.z2 - b.arc.z1;
    const Extended cross = ay * bz - az * by;
    if (cross == 0)
        return; // parallel: only shared stretches, which the ends find
    // The fraction along a where the lines cross; outside 0..1 it is beyond a's ends, and onEdge
    // sorts that out later.
    const Extended s = ((b.arc.y1 - a.arc.y1) * bz - (b.arc.z1 - a.arc.z1) * by) / cross;
    points.push_back({a.arc.y1 + s * ay, a.arc.z1 + s * az});
}

// The corners that two edges of a ring share as neighbours.
std::vector<Point> sharedCorners(const Edge &a, const Edge &b, std::size_t ringSize)
{
    std::vector<Point> shared;
    if (a.ring != b.ring)
        return shared;
    // Both tests are needed: in a ring of two edges each follows the other, and both corners are
    // shared.
    if ((a.index + 1) % ringSize == b.index)
        shared.push_back(a.end());
    if ((b.index + 1) % ringSize == a.index)
        shared.push_back(b.end());
    return shared;
}

std::optional<Point> contact(const Edge &a, const Edge &b, const std::vector<Point> &shared,
                             Extended tolerance)
{
    std::vector<Point> candidates = {a.start(), a.end(), b.start(), b.end()};
    if (a.straight && b.straight)
        lineLine(a, b, candidates);
    else if (a.straight)
        lineCircle(a, b, tolerance, candidates);
    else if (b.straight)
        lineCircle(b, a, tolerance, candidates);
    else
        circleCircle(a, b, tolerance, candidates);
    for (const Point &p : candidates) {
        const bool atShared = std::any_of(shared.begin(), shared.end(), [&](const Point &corner) {
            return distance(p, corner) <= tolerance;
        });
        // Candidates come from unbounded lines and circles, so each must be checked against both
        // edges. Neighbours can still be reported where they meet away from their shared corner.
        if (!atShared && onEdge(a, p, tolerance) && onEdge(b, p, tolerance))
            return p;
    }
    return std::nullopt;
}

} // namespace

std::optional<RingContact> findRingContact(const std::vector<BulgeRing> &rings, double tolerance)
{
    const Extended tol = tolerance;
    std::vector<Edge> edges;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (std::size_t i = 0; i < rings[r].size(); ++i)
            edges.push_back(edgeFor(rings[r], r, i, tol));
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge &a, const Edge &b) { return a.yMin < b.yMin; });
    std::vector<std::size_t> active;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const Edge &edge = edges[k];
        // Later edges start at no lower y, so an edge that ends before this one starts cannot meet
        // any of them either.
        std::erase_if(active, [&](std::size_t j) { return edges[j].yMax < edge.yMin; });
        for (std::size_t j : active) {
            const Edge &other = edges[j];
            if (other.zMax < edge.zMin || edge.zMax < other.zMin)
                continue;
            const auto point =
                contact(other, edge, sharedCorners(other, edge, rings[edge.ring].size()), tol);
            if (!point)
                continue;
            // The sweep meets edges in y order; the result names the lower ring and index first,
            // so edge 7 of ring 0 comes before edge 0 of ring 1.
            const bool otherFirst =
                std::pair(other.ring, other.index) < std::pair(edge.ring, edge.index);
            const Edge &first = otherFirst ? other : edge;
            const Edge &second = otherFirst ? edge : other;
            return RingContact{first.ring,
                               first.index,
                               second.ring,
                               second.index,
                               {static_cast<double>(point->y), static_cast<double>(point->z)}};
        }
        // Added only after the comparisons, so no edge meets itself and no pair is tested twice.
        active.push_back(k);
    }
    return std::nullopt;
}
