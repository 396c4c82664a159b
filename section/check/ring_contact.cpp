// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/ring_contact.h"

#include "section/geometry/arc_geometry.h"
#include "section/geometry/stored_double.h"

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
    return length(a.y - b.y, a.z - b.z);
}

struct Edge {
    ArcEdge arc;
    bool straight = true; // the arc within the tolerance of its chord counts as straight
    Extended radius = 0;
    Point centre;
    Point middle;                      // of the chord
    Extended normalY = 0, normalZ = 0; // unit, towards the arc
    Extended inverseSquare = 0;        // 1 / chord length^2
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
    edge.straight = edge.arc.straight() ||
                    edge.arc.chordLength() * extended::fabs(edge.arc.bulge) / 2 < tolerance;
    edge.yMin = std::min(edge.arc.y1, edge.arc.y2) - tolerance;
    edge.yMax = std::max(edge.arc.y1, edge.arc.y2) + tolerance;
    edge.zMin = std::min(edge.arc.z1, edge.arc.z2) - tolerance;
    edge.zMax = std::max(edge.arc.z1, edge.arc.z2) + tolerance;
    const Extended dy = edge.arc.y2 - edge.arc.y1;
    const Extended dz = edge.arc.z2 - edge.arc.z1;
    edge.inverseSquare = 1 / (dy * dy + dz * dz);
    edge.middle = {(edge.arc.y1 + edge.arc.y2) / 2, (edge.arc.z1 + edge.arc.z2) / 2};
    if (!edge.straight) {
        edge.normalY = edge.arc.normalY();
        edge.normalZ = edge.arc.normalZ();
        edge.radius = edge.arc.radius();
        edge.centre = {edge.arc.centreY(), edge.arc.centreZ()};
        // The arc reaches the circle's outermost point in a direction w where w . n > cos phi
        // (as in ringBox); the circle's whole box would hold far more edges of a flat arc.
        const Extended cosPhi = edge.arc.cosHalfAngle();
        if (edge.normalY > cosPhi)
            edge.yMax = std::max(edge.yMax, edge.centre.y + edge.radius + tolerance);
        if (-edge.normalY > cosPhi)
            edge.yMin = std::min(edge.yMin, edge.centre.y - edge.radius - tolerance);
        if (edge.normalZ > cosPhi)
            edge.zMax = std::max(edge.zMax, edge.centre.z + edge.radius + tolerance);
        if (-edge.normalZ > cosPhi)
            edge.zMin = std::min(edge.zMin, edge.centre.z - edge.radius - tolerance);
    }
    return edge;
}

bool onEdge(const Edge &edge, Point p, Extended tolerance)
{
    if (edge.straight) {
        const Extended dy = edge.arc.y2 - edge.arc.y1;
        const Extended dz = edge.arc.z2 - edge.arc.z1;
        const Extended along =
            std::clamp(((p.y - edge.arc.y1) * dy + (p.z - edge.arc.z1) * dz) / (dy * dy + dz * dz),
                       Extended{0}, Extended{1});
        return distance(p, {edge.arc.y1 + along * dy, edge.arc.z1 + along * dz}) <= tolerance;
    }
    // On the circle, and on the arc's side of the chord, where all of the arc lies.
    const Extended towardsArc =
        (p.y - edge.middle.y) * edge.normalY + (p.z - edge.middle.z) * edge.normalZ;
    return extended::fabs(distance(p, edge.centre) - edge.radius) <= tolerance &&
           towardsArc >= -tolerance;
}

// Where the line through a straight edge meets the circle of an arc.
template <typename Points>
void lineCircle(const Edge &line, const Edge &circle, Extended tolerance, Points &points)
{
    const Extended dy = line.arc.y2 - line.arc.y1;
    const Extended dz = line.arc.z2 - line.arc.z1;
    const Extended size = length(dy, dz);
    const Extended ey = dy / size, ez = dz / size;
    const Extended along =
        (circle.centre.y - line.arc.y1) * ey + (circle.centre.z - line.arc.z1) * ez;
    const Point foot{line.arc.y1 + along * ey, line.arc.z1 + along * ez};
    const Extended h = distance(foot, circle.centre);
    if (extended::fabs(h - circle.radius) <= tolerance) {
        points.push_back(foot);
    } else if (h < circle.radius) {
        const Extended half = extended::sqrt((circle.radius - h) * (circle.radius + h));
        points.push_back({foot.y + half * ey, foot.z + half * ez});
        points.push_back({foot.y - half * ey, foot.z - half * ez});
    }
}

template <typename Points>
void circleCircle(const Edge &a, const Edge &b, Extended tolerance, Points &points)
{
    const Extended d = distance(a.centre, b.centre);
    if (d <= tolerance)
        return; // concentric: only shared stretches, which the ends find
    const Extended ey = (b.centre.y - a.centre.y) / d;
    const Extended ez = (b.centre.z - a.centre.z) / d;
    const Extended along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
    const Point base{a.centre.y + along * ey, a.centre.z + along * ez};
    const bool tangent = extended::fabs(d - (a.radius + b.radius)) <= tolerance ||
                         extended::fabs(d - extended::fabs(a.radius - b.radius)) <= tolerance;
    const Extended h2 = a.radius * a.radius - along * along;
    if (tangent) {
        points.push_back(base);
    } else if (h2 > 0) {
        const Extended h = extended::sqrt(h2);
        points.push_back({base.y - h * ez, base.z + h * ey});
        points.push_back({base.y + h * ez, base.z - h * ey});
    }
}

template <typename Points> void lineLine(const Edge &a, const Edge &b, Points &points)
{
    const Extended ay = a.arc.y2 - a.arc.y1, az = a.arc.z2 - a.arc.z1;
    const Extended by = b.arc.y2 - b.arc.y1, bz = b.arc.z2 - b.arc.z1;
    const Extended cross = ay * bz - az * by;
    if (cross == 0)
        return; // parallel: only shared stretches, which the ends find
    const Extended s = ((b.arc.y1 - a.arc.y1) * bz - (b.arc.z1 - a.arc.z1) * by) / cross;
    points.push_back({a.arc.y1 + s * ay, a.arc.z1 + s * az});
}

// The corners that two edges of a ring share as neighbours: none, one, or both (the two
// edges of a ring of two corners).
struct Shared {
    Point corners[2];
    int count = 0;

    bool near(const Point &p, Extended tolerance) const
    {
        for (int i = 0; i < count; ++i) {
            if (distance(p, corners[i]) <= tolerance)
                return true;
        }
        return false;
    }
};

Shared sharedCorners(const Edge &a, const Edge &b, std::size_t ringSize)
{
    Shared shared;
    if (a.ring != b.ring)
        return shared;
    if ((a.index + 1) % ringSize == b.index)
        shared.corners[shared.count++] = a.end();
    if ((b.index + 1) % ringSize == a.index)
        shared.corners[shared.count++] = b.end();
    return shared;
}

// Points where two edges may meet: their ends, and where their line or circle cross.
struct Candidates {
    Point points[6];
    std::size_t count = 0;
    void push_back(const Point &p) { points[count++] = p; }
};

std::optional<Point> contact(const Edge &a, const Edge &b, const Shared &shared, Extended tolerance)
{
    Candidates candidates;
    for (const Point &p : {a.start(), a.end(), b.start(), b.end()}) {
        if (!shared.near(p, tolerance))
            candidates.push_back(p);
    }
    // Neighbours along one line meet only where one folds back over the other, which their
    // ends show.
    if (a.straight && b.straight && shared.count == 0)
        lineLine(a, b, candidates);
    else if (a.straight && !b.straight)
        lineCircle(a, b, tolerance, candidates);
    else if (b.straight && !a.straight)
        lineCircle(b, a, tolerance, candidates);
    else if (!a.straight && !b.straight)
        circleCircle(a, b, tolerance, candidates);
    for (std::size_t i = 0; i < candidates.count; ++i) {
        const Point &p = candidates.points[i];
        if (!shared.near(p, tolerance) && onEdge(a, p, tolerance) && onEdge(b, p, tolerance))
            return p;
    }
    return std::nullopt;
}

// An edge's box in doubles, rounded outwards: a tenth of the size of an Edge, so that the
// tree's building and searching stay in the cache.
struct Box {
    double yMin, yMax, zMin, zMax;

    bool overlaps(const Box &o) const
    {
        return !(o.yMax < yMin || yMax < o.yMin || o.zMax < zMin || zMax < o.zMin);
    }
};

Box boxOf(const Edge &e)
{
    return {below(e.yMin), above(e.yMax), below(e.zMin), above(e.zMax)};
}

// A tree of boxes over the edges, split at the median along the longer side: each query
// visits the few leaves near an edge, whatever the outline's shape (a sweep along one axis
// keeps every edge of a long stretch parallel to the other axis active at once).
class EdgeTree
{
public:
    explicit EdgeTree(const std::vector<Box> &boxes) : boxes_(boxes)
    {
        order_.resize(boxes.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        if (!order_.empty())
            build(0, order_.size());
    }

    // Calls visit(j) for every edge j whose box overlaps `box`, until it returns true;
    // returns whether one did.
    template <typename Visit> bool overlapping(const Box &box, Visit visit) const
    {
        // The tree is balanced, so its depth stays below 64 and a stack of twice that holds
        // every node still to visit.
        std::size_t pending[128];
        std::size_t count = 0;
        pending[count++] = 0;
        while (count > 0) {
            const Node &node = nodes_[pending[--count]];
            if (!node.box.overlaps(box))
                continue;
            if (node.left == 0) {
                for (std::size_t k = node.begin; k < node.end; ++k) {
                    if (boxes_[order_[k]].overlaps(box) && visit(order_[k]))
                        return true;
                }
                continue;
            }
            pending[count++] = node.left;
            pending[count++] = node.right;
        }
        return false;
    }

private:
    struct Node {
        Box box;
        std::size_t begin, end;
        std::size_t left = 0, right = 0; // 0 for a leaf: the root is no node's child
    };
    static constexpr std::size_t kLeaf = 8;

    std::size_t build(std::size_t begin, std::size_t end)
    {
        Node node{{INFINITY, -INFINITY, INFINITY, -INFINITY}, begin, end};
        for (std::size_t k = begin; k < end; ++k) {
            const Box &b = boxes_[order_[k]];
            node.box = {std::min(node.box.yMin, b.yMin), std::max(node.box.yMax, b.yMax),
                        std::min(node.box.zMin, b.zMin), std::max(node.box.zMax, b.zMax)};
        }
        const std::size_t index = nodes_.size();
        nodes_.push_back(node);
        if (end - begin <= kLeaf)
            return index;
        const bool alongY = node.box.yMax - node.box.yMin >= node.box.zMax - node.box.zMin;
        const std::size_t middle = begin + (end - begin) / 2;
        std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(begin),
                         order_.begin() + static_cast<std::ptrdiff_t>(middle),
                         order_.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::size_t a, std::size_t b) {
                             const Box &ba = boxes_[a];
                             const Box &bb = boxes_[b];
                             return alongY ? ba.yMin + ba.yMax < bb.yMin + bb.yMax
                                           : ba.zMin + ba.zMax < bb.zMin + bb.zMax;
                         });
        const std::size_t left = build(begin, middle);
        const std::size_t right = build(middle, end);
        nodes_[index].left = left;
        nodes_[index].right = right;
        return index;
    }

    const std::vector<Box> &boxes_;
    std::vector<std::size_t> order_;
    std::vector<Node> nodes_;
};

} // namespace

std::optional<RingContact> findRingContact(const std::vector<BulgeRing> &rings, double tolerance)
{
    const Extended tol = tolerance;
    std::vector<Edge> edges;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (std::size_t i = 0; i < rings[r].size(); ++i)
            edges.push_back(edgeFor(rings[r], r, i, tol));
    }
    std::vector<Box> boxes;
    boxes.reserve(edges.size());
    for (const Edge &edge : edges)
        boxes.push_back(boxOf(edge));
    const EdgeTree tree(boxes);
    std::optional<RingContact> found;
    for (std::size_t k = 0; k < edges.size() && !found; ++k) {
        const Edge &edge = edges[k];
        tree.overlapping(boxes[k], [&](std::size_t j) {
            if (j <= k)
                return false; // each pair once, from its first edge
            const Edge &other = edges[j];
            const auto point =
                contact(edge, other, sharedCorners(edge, other, rings[edge.ring].size()), tol);
            if (point)
                found = RingContact{edge.ring,
                                    edge.index,
                                    other.ring,
                                    other.index,
                                    {static_cast<double>(point->y), static_cast<double>(point->z)}};
            return point.has_value();
        });
    }
    return found;
}
