#include "werte/crossing_sweep.h"

#include "werte/edge_contact.h"
#include "werte/orientation.h"

#include <algorithm>
#include <queue>
#include <set>

namespace
{

// A maximal run of edges along which the outline advances in sweep order, walked from its
// first corner in sweep order. Forward chains follow the corner numbers, backward ones run
// against them.
struct Chain {
    std::size_t first = 0;
    std::size_t edges = 0;
    bool forward = true;
    std::size_t cursor = 0; // the chain's edge that the sweep line crosses now
    bool active = false;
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
    explicit Sweep(const std::vector<Corner> &corners) : corners_(corners), n_(corners.size())
    {
        buildChains();
    }

    std::optional<Crossing> run();

    // Where the chain being inserted lies against `other`: -1 below, +1 above.
    int sideOfInserted(std::size_t other) const;
    std::size_t inserting() const { return inserting_; }

private:
    using Status = std::set<std::size_t, StatusOrder>;

    std::size_t cornerOf(const Chain &chain, std::size_t k) const
    {
        return chain.forward ? (chain.first + k) % n_ : (chain.first + n_ - k % n_) % n_;
    }
    std::size_t edgeOf(const Chain &chain, std::size_t k) const
    {
        return chain.forward ? (chain.first + k) % n_ : (chain.first + 2 * n_ - k - 1) % n_;
    }
    const Corner &segmentStart(const Chain &chain) const
    {
        return corners_[cornerOf(chain, chain.cursor)];
    }
    const Corner &segmentEnd(const Chain &chain) const
    {
        return corners_[cornerOf(chain, chain.cursor + 1)];
    }
    // The corner at which the chain's next event happens, and whether that event ends it.
    const Corner &nextPoint(const Chain &chain) const
    {
        return chain.active ? segmentEnd(chain) : corners_[chain.first];
    }
    bool endsNext(const Chain &chain) const
    {
        return chain.active && chain.cursor + 1 == chain.edges;
    }

    void buildChains();
    bool test(std::size_t a, std::size_t b);

    const std::vector<Corner> &corners_;
    std::size_t n_;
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
    std::vector<bool> ascending(n_);
    for (std::size_t e = 0; e < n_; ++e)
        ascending[e] = sweepsBefore(corners_[e], corners_[(e + 1) % n_]);
    // A closed outline turns back in sweep order at least twice, so a run starts somewhere.
    std::size_t start = 0;
    while (ascending[start] == ascending[(start + n_ - 1) % n_])
        ++start;
    std::size_t e = start;
    do {
        std::size_t length = 0;
        const bool up = ascending[e];
        const std::size_t runStart = e;
        while (length < n_ && ascending[(runStart + length) % n_] == up)
            ++length;
        Chain chain;
        chain.edges = length;
        chain.forward = up;
        chain.first = up ? runStart : (runStart + length) % n_;
        chains_.push_back(chain);
        e = (runStart + length) % n_;
    } while (e != start);
}

int Sweep::sideOfInserted(std::size_t other) const
{
    const Chain &inserted = chains_[inserting_];
    const Chain &chain = chains_[other];
    const Corner &a = segmentStart(chain);
    const Corner &b = segmentEnd(chain);
    int side = orientation(a, b, segmentStart(inserted));
    if (side == 0)
        side = orientation(a, b, segmentEnd(inserted));
    if (side == 0) // along one line: a conflict that the neighbour test will report
        side = inserting_ < other ? -1 : 1;
    return side;
}

bool Sweep::test(std::size_t a, std::size_t b)
{
    const std::size_t e = edgeOf(chains_[a], chains_[a].cursor);
    const std::size_t f = edgeOf(chains_[b], chains_[b].cursor);
    if (!edgesConflict(corners_, e, f))
        return false;
    found_ = Crossing{std::min(e, f), std::max(e, f), contactPoint(corners_, e, f)};
    return true;
}

std::optional<Crossing> Sweep::run()
{
    // Events in sweep order; at one point, chains that start or move on come before chains
    // that end, so that everything meeting at that point is in the status together.
    auto later = [this](std::size_t x, std::size_t y) {
        const Corner &p = nextPoint(chains_[x]);
        const Corner &q = nextPoint(chains_[y]);
        if (sweepsBefore(p, q))
            return false;
        if (sweepsBefore(q, p))
            return true;
        const bool xEnds = endsNext(chains_[x]);
        const bool yEnds = endsNext(chains_[y]);
        if (xEnds != yEnds)
            return xEnds;
        return x > y;
    };
    std::vector<std::size_t> heap(chains_.size());
    for (std::size_t i = 0; i < heap.size(); ++i)
        heap[i] = i;
    std::make_heap(heap.begin(), heap.end(), later);

    Status status(StatusOrder{this});
    slots_.assign(chains_.size(), status.end());
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const std::size_t id = heap.back();
        Chain &chain = chains_[id];
        if (!chain.active) {
            inserting_ = id;
            const auto slot = status.insert(id).first;
            slots_[id] = slot;
            chain.active = true;
        } else if (chain.cursor + 1 < chain.edges) {
            ++chain.cursor;
        } else {
            const auto slot = slots_[id];
            const auto above = std::next(slot);
            if (slot != status.begin() && above != status.end() && test(*std::prev(slot), *above))
                return found_;
            status.erase(slot);
            heap.pop_back();
            continue;
        }
        const auto slot = slots_[id];
        if (slot != status.begin() && test(*std::prev(slot), id))
            return found_;
        const auto above = std::next(slot);
        if (above != status.end() && test(id, *above))
            return found_;
        std::push_heap(heap.begin(), heap.end(), later);
    }
    return std::nullopt;
}

} // namespace

std::optional<Crossing> findCrossing(const std::vector<Corner> &corners)
{
    Sweep sweep(corners);
    return sweep.run();
}
