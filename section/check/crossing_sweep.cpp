// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/crossing_sweep.h"

#include "section/check/edge_contact.h"
#include "section/geometry/orientation.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>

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
    std::size_t first = 0; // the corner number of the chain's first corner
    std::size_t edges = 0;
    bool forward = true;
    std::size_t cursor = 0;  // the current edge's place in the chain
    std::size_t edge = 0;    // its number in the outline
    std::size_t toIndex = 0; // the corner number of its later end
    Corner from;             // its ends, in sweep order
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
    // that end, so that everything meeting at that point is in the status together, and
    // otherwise the lower chain number first. The key holds both: the chain's number, with
    // the top bit set for an end.
    static constexpr std::size_t kEnds = std::size_t{1}
                                         << (std::numeric_limits<std::size_t>::digits - 1);
    struct Event {
        Corner point;
        std::size_t key;
        std::size_t chain() const { return key & ~kEnds; }
        bool before(const Event &other) const
        {
            if (point.y != other.point.y)
                return point.y < other.point.y;
            if (point.z != other.point.z)
                return point.z < other.point.z;
            return key < other.key;
        }
    };

    // An index below twice the ring's size, brought into the ring.
    static std::size_t wrapped(std::size_t index, std::size_t size)
    {
        return index < size ? index : index - size;
    }
    // The corner after `index` along the chain, within its ring.
    static std::size_t step(const Chain &chain, std::size_t index)
    {
        const std::size_t last = chain.ringBegin + chain.ringSize - 1;
        if (chain.forward)
            return index < last ? index + 1 : chain.ringBegin;
        return index > chain.ringBegin ? index - 1 : last;
    }
    void start(Chain &chain) const
    {
        chain.cursor = 0;
        chain.toIndex = step(chain, chain.first);
        chain.edge = chain.forward ? chain.first : chain.toIndex;
        chain.from = corners_[chain.first];
        chain.to = corners_[chain.toIndex];
    }
    void advance(Chain &chain) const
    {
        const std::size_t fromIndex = chain.toIndex;
        ++chain.cursor;
        chain.toIndex = step(chain, fromIndex);
        chain.edge = chain.forward ? fromIndex : chain.toIndex;
        chain.from = chain.to;
        chain.to = corners_[chain.toIndex];
    }
    Event startEvent(std::size_t id) const { return Event{corners_[chains_[id].first], id}; }
    Event nextEvent(std::size_t id) const
    {
        const Chain &chain = chains_[id];
        return Event{chain.to, chain.cursor + 1 == chain.edges ? id | kEnds : id};
    }
    static void sink(std::vector<Event> &heap, const Event &moving);
    static void rise(std::vector<Event> &heap, const Event &moving);

    void buildChains();
    // Whether edge e of the ring of `size` corners from `begin` runs upwards in sweep order.
    bool ascends(std::size_t begin, std::size_t size, std::size_t e) const
    {
        return sweepsBefore(corners_[begin + e], corners_[begin + wrapped(e + 1, size)]);
    }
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
        // A closed ring turns back in sweep order at least twice, so a run starts somewhere.
        std::size_t start = 0;
        bool up = ascends(begin, size, 0);
        while (up == ascends(begin, size, wrapped(start + size - 1, size))) {
            ++start;
            up = ascends(begin, size, start);
        }
        std::size_t e = start;
        do {
            std::size_t length = 1;
            up = ascends(begin, size, e);
            while (length < size && ascends(begin, size, wrapped(e + length, size)) == up)
                ++length;
            Chain chain;
            chain.ringBegin = begin;
            chain.ringSize = size;
            chain.edges = length;
            chain.forward = up;
            chain.first = begin + (up ? e : wrapped(e + length, size));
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

// The active chains' next events form a binary heap, earliest first. A chain's next event
// takes the place of the one just handled and sinks to where it belongs; a chain that starts
// adds its event at the bottom, from where it rises.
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

void Sweep::rise(std::vector<Event> &heap, const Event &moving)
{
    std::size_t i = heap.size();
    heap.push_back(moving);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!moving.before(heap[parent]))
            break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = moving;
}

std::optional<Crossing> Sweep::run()
{
    // Chains start in sweep order, which one sort gives; only the chains in the status need
    // a queue, so the heap stays as small as the status.
    std::vector<Event> starts;
    starts.reserve(chains_.size());
    for (std::size_t id = 0; id < chains_.size(); ++id)
        starts.push_back(startEvent(id));
    std::sort(starts.begin(), starts.end(),
              [](const Event &a, const Event &b) { return a.before(b); });
    std::size_t nextStart = 0;
    std::vector<Event> heap;

    Status status(StatusOrder{this});
    slots_.assign(chains_.size(), status.end());
    while (true) {
        if (nextStart < starts.size() && (heap.empty() || starts[nextStart].before(heap[0]))) {
            const std::size_t id = starts[nextStart++].key;
            Chain &chain = chains_[id];
            start(chain);
            inserting_ = id;
            const auto slot = status.insert(id).first;
            slots_[id] = slot;
            chain.below = slot == status.begin() ? kNone : *std::prev(slot);
            chain.above = std::next(slot) == status.end() ? kNone : *std::next(slot);
            if (chain.below != kNone)
                chains_[chain.below].above = id;
            if (chain.above != kNone)
                chains_[chain.above].below = id;
            if (testNeighbours(id))
                return found_;
            rise(heap, nextEvent(id));
            continue;
        }
        if (heap.empty())
            return std::nullopt;
        const std::size_t id = heap[0].chain();
        Chain &chain = chains_[id];
        if (chain.cursor + 1 < chain.edges) {
            advance(chain);
            if (testNeighbours(id))
                return found_;
            sink(heap, nextEvent(id));
            continue;
        }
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
    }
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
