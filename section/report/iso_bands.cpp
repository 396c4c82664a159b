// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/iso_bands.h"

#include "analysis/extended.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace
{

// A point of a band's outline is named by what it is, not by where it lies: a node, or the
// place on the edge between two nodes where the field reaches a limit. Two triangles that
// share an edge then name the same points on it, and their pieces' shared edges are found
// by name, exactly, whatever the rounding of the places.
struct EdgePoint {
    std::size_t low; // the edge's nodes, low < high
    std::size_t high;
    std::size_t limit;
    friend bool operator==(const EdgePoint &, const EdgePoint &) = default;
};

struct EdgePointHash {
    std::size_t operator()(const EdgePoint &p) const
    {
        std::uint64_t h = p.low * 0x9e3779b97f4a7c15ULL;
        h ^= p.high + 0x7f4a7c159e3779b9ULL + (h << 6) + (h >> 2);
        h ^= p.limit + 0x94d049bb133111ebULL + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// A corner of a triangle's piece: its point's number, its value, and the nodes it lies
// between (both the same for a node).
struct Vertex {
    std::size_t point;
    double value;
    std::size_t a;
    std::size_t b;
};

using Edge = std::pair<std::size_t, std::size_t>;

class Banding
{
public:
    Banding(const StressField &field, std::span<const double> limits)
        : field_(field), limits_(limits), points_(field.nodes.begin(), field.nodes.end()),
          edges_(limits.size() - 1)
    {
    }

    void addTriangle(std::array<std::size_t, 3> t);
    std::vector<BandLoops> loops() const;

private:
    Vertex node(std::size_t n) const { return {n, field_.values[n], n, n}; }
    Vertex crossing(const Vertex &u, const Vertex &w, std::size_t limit);
    template <class Inside> void clip(std::vector<Vertex> &piece, Inside inside, std::size_t limit);
    void addPiece(std::size_t band, const std::vector<Vertex> &piece);
    BandLoops bandLoops(const std::vector<Edge> &edges) const;

    const StressField &field_;
    std::span<const double> limits_;
    std::vector<Corner> points_; // the nodes, then the edge points in the order met
    std::unordered_map<EdgePoint, std::size_t, EdgePointHash> edgePoints_;
    std::vector<std::vector<Edge>> edges_; // per band, each piece's edges
    std::vector<Vertex> clipped_;
};

Vertex Banding::crossing(const Vertex &u, const Vertex &w, std::size_t limit)
{
    const double value = limits_[limit];
    // The segment u-w crosses the limit only where it runs along a triangle's edge: a piece's
    // other segments lie on a lower limit.
    std::size_t ends[4] = {u.a, u.b, w.a, w.b};
    std::sort(ends, ends + 4);
    const std::size_t p = ends[0];
    const auto other = std::find_if(ends, ends + 4, [p](std::size_t n) { return n != p; });
    const std::size_t q = other == ends + 4 ? p : *other;
    if (field_.values[p] == value || p == q)
        return node(p);
    if (field_.values[q] == value)
        return node(q);
    const EdgePoint key{p, q, limit};
    auto [found, added] = edgePoints_.try_emplace(key, points_.size());
    if (added) {
        // From the lower node, the same in either triangle of the edge.
        const Corner &a = field_.nodes[p];
        const Corner &b = field_.nodes[q];
        const Extended t =
            (Extended{value} - field_.values[p]) / (Extended{field_.values[q]} - field_.values[p]);
        points_.push_back({static_cast<double>(a.y + (Extended{b.y} - a.y) * t),
                           static_cast<double>(a.z + (Extended{b.z} - a.z) * t)});
    }
    return {found->second, value, p, q};
}

// Sutherland-Hodgman against one limit, then repeated points merged: a piece that only
// touches the limit at a node shrinks to fewer than three points and is dropped.
template <class Inside>
void Banding::clip(std::vector<Vertex> &piece, Inside inside, std::size_t limit)
{
    clipped_.clear();
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vertex &u = piece[i];
        const Vertex &w = piece[(i + 1) % piece.size()];
        const bool uIn = inside(u.value);
        if (uIn)
            clipped_.push_back(u);
        if (uIn != inside(w.value))
            clipped_.push_back(crossing(u, w, limit));
    }
    piece.clear();
    for (const Vertex &v : clipped_) {
        if (piece.empty() || piece.back().point != v.point)
            piece.push_back(v);
    }
    while (piece.size() > 1 && piece.back().point == piece.front().point)
        piece.pop_back();
}

void Banding::addPiece(std::size_t band, const std::vector<Vertex> &piece)
{
    if (piece.size() < 3)
        return;
    for (std::size_t i = 0; i < piece.size(); ++i)
        edges_[band].emplace_back(piece[i].point, piece[(i + 1) % piece.size()].point);
}

void Banding::addTriangle(std::array<std::size_t, 3> t)
{
    const Corner &p = field_.nodes[t[0]];
    const Corner &q = field_.nodes[t[1]];
    const Corner &r = field_.nodes[t[2]];
    const Extended twiceArea = (Extended{q.y} - p.y) * (Extended{r.z} - p.z) -
                               (Extended{q.z} - p.z) * (Extended{r.y} - p.y);
    if (twiceArea == 0)
        return;
    if (twiceArea < 0)
        std::swap(t[1], t[2]);
    const auto [lowest, highest] =
        std::minmax({field_.values[t[0]], field_.values[t[1]], field_.values[t[2]]});
    if (highest < limits_.front() || lowest > limits_.back())
        return;
    const std::size_t bands = edges_.size();
    auto bandOf = [&](double value) {
        const auto above = std::upper_bound(limits_.begin(), limits_.end(), value);
        const auto k =
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, above - limits_.begin() - 1));
        return std::min(k, bands - 1);
    };
    const std::size_t first = bandOf(lowest);
    const std::size_t last = bandOf(highest);
    std::vector<Vertex> piece;
    for (std::size_t band = first; band <= last; ++band) {
        piece = {node(t[0]), node(t[1]), node(t[2])};
        if (band > first || lowest < limits_[band])
            clip(
                piece, [low = limits_[band]](double v) { return v >= low; }, band);
        if (band < last || highest > limits_[band + 1]) {
            const bool closed = band + 1 == bands;
            clip(
                piece,
                [high = limits_[band + 1], closed](double v) {
                    return v < high || (closed && v == high);
                },
                band + 1);
        }
        addPiece(band, piece);
    }
}

BandLoops Banding::bandLoops(const std::vector<Edge> &edges) const
{
    // An edge that two pieces share runs both ways; what is left is the region's boundary.
    std::vector<std::pair<Edge, int>> undirected;
    undirected.reserve(edges.size());
    for (const auto &[from, to] : edges)
        undirected.push_back(from < to ? std::pair{Edge{from, to}, 1}
                                       : std::pair{Edge{to, from}, -1});
    std::sort(undirected.begin(), undirected.end());
    std::vector<Edge> boundary;
    for (std::size_t i = 0; i < undirected.size();) {
        const Edge edge = undirected[i].first;
        int count = 0;
        for (; i < undirected.size() && undirected[i].first == edge; ++i)
            count += undirected[i].second;
        for (; count > 0; --count)
            boundary.push_back(edge);
        for (; count < 0; ++count)
            boundary.emplace_back(edge.second, edge.first);
    }
    std::sort(boundary.begin(), boundary.end());

    // Every point of the boundary has as many edges out as in, so each walk comes back to
    // its start; where a region touches itself at a point, any way on closes a loop.
    std::vector<bool> used(boundary.size(), false);
    BandLoops loops;
    for (std::size_t start = 0; start < boundary.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        std::vector<Corner> loop{points_[boundary[start].first]};
        std::size_t at = boundary[start].second;
        while (at != boundary[start].first) {
            loop.push_back(points_[at]);
            auto next = std::lower_bound(boundary.begin(), boundary.end(), Edge{at, 0});
            while (next != boundary.end() && next->first == at &&
                   used[static_cast<std::size_t>(next - boundary.begin())])
                ++next;
            if (next == boundary.end() || next->first != at)
                break; // not closed: the triangles overlap
            used[static_cast<std::size_t>(next - boundary.begin())] = true;
            at = next->second;
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

std::vector<BandLoops> Banding::loops() const
{
    std::vector<BandLoops> result;
    result.reserve(edges_.size());
    for (const auto &edges : edges_)
        result.push_back(bandLoops(edges));
    return result;
}

} // namespace

std::vector<BandLoops> isoBands(const StressField &field, std::span<const double> limits)
{
    if (limits.size() < 2)
        return {};
    Banding banding(field, limits);
    for (const auto &triangle : field.triangles)
        banding.addTriangle(triangle);
    return banding.loops();
}
