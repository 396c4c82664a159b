// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/crossing_sweep.h"

#include "werte/edge_contact.h"
#include "werte/orientation.h"

#include <algorithm>
#include <limits>
#include <set>

namespace
{

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// A maximal run of edges along which the outline advances in sweep order, walked from its
// first corner in sweep order. Forward chains follow the corner numbers, backward ones run
// against them. While the chain is in the status, its current edge (the one the sweep line
// crosses now) and its neighbours in the status are kept at hand.
struct Chain {
    std::size_t ringBegin = 0; // the chain's ring: its first corner and its size
    std::size_t ringSize = 0;
    std::size_t first = 0; // counted from ringBegin
    std::size_t edges = 0;
    bool forward = true;
    bool active = false;
    std::size_t cursor = 0; // the current edge's place in the chain
    std::size_t edge = 0;   // its number in the outline
    Corner from;            // its ends, in sweep order
    Corner to;
    std::size_t below = kNone;
    std::size_t above = kNone;
};

class Sweep;

// The status order: below before above at the sweep point. Only ever asked about the chain
// being inserted against one already in the status.
struct StatusOrder {
    const Sweep *sweep;
    bool operator()(std::size_t lower, std::size_t upper) const;
};

class Sweep
{
public:
    explicit Sweep(const Rings &rings) : rings_(rings), corners_(rings.corners()) { buildChains(); }

    std::optional<Crossing> run();

    // Where the chain being inserted lies against `other`: -1 below, +1 above.
    int sideOfInserted(std::size_t other) const;
    std::size_t inserting() const { return inserting_; }

private:
    using Status = std::set<std::size_t, StatusOrder>;

    // Events in sweep order; at one point, chains that start or move on come before chains
    // that end, so that everything meeting at that point is in the status together.
    struct Event {
        Corner point;
        bool ends;
        std::size_t chain;
        bool before(const Event &other) const
        {
            if (point.y != other.point.y)
                return point.y < other.point.y;
            if (point.z != other.point.z)
                return point.z < other.point.z;
            if (ends != other.ends)
                return other.ends;
            return chain < other.chain;
        }
    };

    // k runs up to the chain's length, which is below its ring's size: no division needed to
    // wrap round.
    static std::size_t wrapped(std::size_t index, std::size_t size)
    {
        return index < size ? index : index - size;
    }
    static std::size_t cornerOf(const Chain &chain, std::size_t k)
    {
        return chain.ringBegin + (chain.forward
                                      ? wrapped(chain.first + k, chain.ringSize)
                                      : wrapped(chain.first + chain.ringSize - k, chain.ringSize));
    }
    void moveTo(Chain &chain, std::size_t k) const
    {
        chain.cursor = k;
        const std::size_t from = cornerOf(chain, k);
        const std::size_t to = cornerOf(chain, k + 1);
        chain.edge = chain.forward ? from : to;
        chain.from = corners_[from];
        chain.to = corners_[to];
    }
    Event nextEvent(std::size_t id) const
    {
        const Chain &chain = chains_[id];
        if (!chain.active)
            return Event{corners_[chain.ringBegin + chain.first], false, id};
        return Event{chain.to, chain.cursor + 1 == chain.edges, id};
    }
    static void sink(std::vector<Event> &heap, const Event &moving);

    void buildChains();
    bool test(std::size_t lower, std::size_t upper);
    bool testNeighbours(std::size_t id);

    const Rings &rings_;
    std::span<const Corner> corners_;
    std::vector<Chain> chains_;
    std::vector<Status::iterator> slots_;
    std::size_t inserting_ = 0;
    std::optional<Crossing> found_;
};

bool StatusOrder::operator()(std::size_t lower, std::size_t upper) const
{
    if (lower == upper)
        return false;
    if (lower == sweep->inserting())
        return sweep->sideOfInserted(upper) < 0;
    return sweep->sideOfInserted(lower) > 0;
}

void Sweep::buildChains()
{
    for (std::size_t r = 0; r < rings_.count(); ++r) {
        const std::size_t begin = rings_.begin(r);
        const std::size_t size = rings_.size(r);
        std::vector<char> ascending(size);
        for (std::size_t e = 0; e < size; ++e)
            ascending[e] =
                sweepsBefore(corners_[begin + e], corners_[begin + wrapped(e + 1, size)]);
        // A closed ring turns back in sweep order at least twice, so a run starts somewhere.
        std::size_t start = 0;
        while (ascending[start] == ascending[wrapped(start + size - 1, size)])
            ++start;
        std::size_t e = start;
        do {
            std::size_t length = 0;
            const bool up = ascending[e];
            while (length < size && ascending[wrapped(e + length, size)] == up)
                ++length;
            Chain chain;
            chain.ringBegin = begin;
            chain.ringSize = size;
            chain.edges = length;
            chain.forward = up;
            chain.first = up ? e : wrapped(e + length, size);
            chains_.push_back(chain);
            e = wrapped(e + length, size);
        } while (e != start);
    }
}

int Sweep::sideOfInserted(std::size_t other) const
{
    const Chain &inserted = chains_[inserting_];
    const Chain &chain = chains_[other];
    int side = orientation(chain.from, chain.to, inserted.from);
    if (side == 0)
        side = orientation(chain.from, chain.to, inserted.to);
    if (side == 0) // along one line: a conflict that the neighbour test will report
        side = inserting_ < other ? -1 : 1;
    return side;
}

bool Sweep::test(std::size_t lower, std::size_t upper)
{
    if (lower == kNone || upper == kNone)
        return false;
    const Chain &s = chains_[lower];
    const Chain &t = chains_[upper];
    // Neighbours in the status are mostly far apart, and their boxes settle it. Each edge
    // runs upwards in sweep order, so its y range is from `from` to `to`.
    if (s.to.y < t.from.y || t.to.y < s.from.y)
        return false;
    if (std::max(s.from.z, s.to.z) < std::min(t.from.z, t.to.z) ||
        std::max(t.from.z, t.to.z) < std::min(s.from.z, s.to.z))
        return false;
    if (!edgesConflict(rings_, s.edge, t.edge))
        return false;
    found_ = Crossing{std::min(s.edge, t.edge), std::max(s.edge, t.edge),
                      contactPoint(rings_, s.edge, t.edge)};
    return true;
}

bool Sweep::testNeighbours(std::size_t id)
{
    return test(chains_[id].below, id) || test(id, chains_[id].above);
}

// The queue is a binary heap of one event per chain, earliest first. A chain's next event
// takes the place of the one just handled and sinks to where it belongs.
void Sweep::sink(std::vector<Event> &heap, const Event &moving)
{
    std::size_t i = 0;
    while (true) {
        std::size_t child = 2 * i + 1;
        if (child >= heap.size())
            break;
        if (child + 1 < heap.size() && heap[child + 1].before(heap[child]))
            ++child;
        if (!heap[child].before(moving))
            break;
        heap[i] = heap[child];
        i = child;
    }
    heap[i] = moving;
}

std::optional<Crossing> Sweep::run()
{
    std::vector<Event> heap;
    for (std::size_t id = 0; id < chains_.size(); ++id)
        heap.push_back(nextEvent(id));
    std::make_heap(heap.begin(), heap.end(),
                   [](const Event &a, const Event &b) { return b.before(a); });

    Status status(StatusOrder{this});
    slots_.assign(chains_.size(), status.end());
    while (!heap.empty()) {
        const std::size_t id = heap[0].chain;
        Chain &chain = chains_[id];
        if (!chain.active) {
            moveTo(chain, 0);
            inserting_ = id;
            const auto slot = status.insert(id).first;
            slots_[id] = slot;
            chain.active = true;
            chain.below = slot == status.begin() ? kNone : *std::prev(slot);
            chain.above = std::next(slot) == status.end() ? kNone : *std::next(slot);
            if (chain.below != kNone)
                chains_[chain.below].above = id;
            if (chain.above != kNone)
                chains_[chain.above].below = id;
        } else if (chain.cursor + 1 < chain.edges) {
            moveTo(chain, chain.cursor + 1);
        } else {
            if (test(chain.below, chain.above))
                return found_;
            if (chain.below != kNone)
                chains_[chain.below].above = chain.above;
            if (chain.above != kNone)
                chains_[chain.above].below = chain.below;
            status.erase(slots_[id]);
            const Event last = heap.back();
            heap.pop_back();
            if (!heap.empty())
                sink(heap, last);
            continue;
        }
        if (testNeighbours(id))
            return found_;
        sink(heap, nextEvent(id));
    }
    return std::nullopt;
}

} // namespace

std::optional<Crossing> findCrossing(const Rings &rings)
{
    Sweep sweep(rings);
    return sweep.run();
}

std::optional<Crossing> findCrossing(const std::vector<Corner> &corners)
{
    return findCrossing(oneRing(corners));
}
