// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"
#include "section/plastic/element_set.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

// The search for the line t = c of one direction that halves a section's area, for any
// boundary cut into elements along which t only rises or falls (straight edges, pieces of
// arcs). It narrows an interval [lo, hi] of c over the positions at which the elements
// start: an element wholly below lo counts in full for every c left, one wholly above hi
// not at all, so only the elements across the interval are visited again, and each
// narrowing, at the median of a sample of the starts inside, halves the starts left.
//
// The cut of one direction gives, for elements numbered by std::uint32_t:
//   forEach(f)     f(k, span) for every element, in one fixed order, with its HalvingSpan
//   span(k)        the HalvingSpan of element k
//   start(k)       where element k starts, span(k).from
//   add(sum, k, span, c) its part below t = c added to a `Sum`, all of it for c = +inf
//   addToBoth(sum, other, k, span) all of it added to two sums, as add(.., +inf) on each
// and `Sum`, whose value() is a part of the section with its `area`.
//
// Every sum is taken in the same order whatever the machine, so the search gives the same
// bits every time.

// Where an element starts and ends across the lines: an element along them (from == to)
// adds nothing to any sum and is left out of them.
struct HalvingSpan {
    Extended from;
    Extended to;

    Extended low() const { return std::min(from, to); }
    Extended high() const { return std::max(from, to); }
    bool crosses() const { return from != to; }
};

// How many starts each narrowing takes its median of: enough for that median to split what
// is left nearly in halves, few enough to cost nothing beside a pass over them.
inline constexpr std::size_t kHalvingSample = 63;

// The median of the positions at(k * count / picks) for k < picks = min(kHalvingSample,
// count), count > 0: one of them, so that each narrowing at it leaves one fewer at least.
template <typename At> Extended medianOfSpread(std::size_t count, At &&at)
{
    std::array<Extended, kHalvingSample> sample{};
    const std::size_t picks = std::min(kHalvingSample, count);
    for (std::size_t k = 0; k < picks; ++k)
        sample[k] = at(k * count / picks);
    const auto middle = sample.begin() + std::ptrdiff_t(picks / 2);
    std::nth_element(sample.begin(), middle, sample.begin() + std::ptrdiff_t(picks));
    return *middle;
}

template <typename Cut> class HalvingSearch
{
public:
    using Sum = typename Cut::Sum;
    using Part = decltype(std::declval<Sum &>().value());

    // Narrows [lo, hi] until no start lies inside it: then the halving position lies in it
    // (or is one of its ends), and the part below is smooth between its ends.
    explicit HalvingSearch(const Cut &cut) : cut_(cut) { narrow(); }

    const Part &whole() const { return whole_; }
    Extended half() const { return whole_.area / 2; }
    Extended lo() const { return lo_; }
    Extended hi() const { return hi_; }
    const Part &atLo() const { return atLo_; }
    const Part &atHi() const { return atHi_; }

    // The part below t = c, for c in [lo, hi]: the elements counted in full so far and the
    // parts of those across the interval.
    Part below(Extended c) const
    {
        Sum sum = fixed_;
        for (const std::uint32_t entry : active_) {
            const std::uint32_t k = entry & kIndex;
            cut_.add(sum, k, cut_.span(k), c);
        }
        return sum.value();
    }

    // A section in parts apart may be halved by every line of a gap between them, from
    // `start` up to the next start of an element; the modulus is the same for all of them,
    // and the middle of the gap is the one that a symmetric section has on its axis.
    Extended middleOfGap(Extended start) const
    {
        Extended next = kAbove;
        cut_.forEach([&](std::uint32_t, const HalvingSpan &span) {
            if (span.from > start)
                next = std::min(next, span.from);
        });
        if (!(next < kAbove))
            return start;
        return sumOfAll(next).area == half() ? start + (next - start) / 2 : start;
    }

private:
    static constexpr Extended kAbove = std::numeric_limits<double>::infinity();

    // An entry of active_ is an element's number with two marks above it: where the element
    // lies from the last position it was cut at, so that the narrowing there need not look
    // at it again.
    static constexpr std::uint32_t kReachesAbove = 1U << 31;
    static constexpr std::uint32_t kReachesBelow = 1U << 30;
    static constexpr std::uint32_t kIndex = kReachesBelow - 1;

    // As below(c), marking every entry of active_ with where its element lies from c.
    Part belowMarking(Extended c)
    {
        Sum sum = fixed_;
        for (std::uint32_t &entry : active_) {
            const std::uint32_t k = entry & kIndex;
            const HalvingSpan span = cut_.span(k);
            cut_.add(sum, k, span, c);
            entry =
                k | (span.high() > c ? kReachesAbove : 0) | (span.low() < c ? kReachesBelow : 0);
        }
        return sum.value();
    }

    // How long the lists are for an interval.
    // As sumOfAll(c), with the lengths of active_ if lo or hi moves to c.
    // The elements wholly below c go into fixedIfLo as well, as they would once lo is c.
    Part firstCut(Extended c, std::size_t &ifLo, std::size_t &ifHi, Sum &fixedIfLo) const
    {
        Sum sum;
        cut_.forEach([&](std::uint32_t k, const HalvingSpan &span) {
            if (span.crosses()) {
                if (!(span.high() > c))
                    cut_.addToBoth(sum, fixedIfLo, k, span);
                else
                    cut_.add(sum, k, span, c);
                ifLo += span.high() > c && span.low() < hi_ ? 1 : 0;
                ifHi += span.high() > lo_ && span.low() < c ? 1 : 0;
            }
        });
        return sum.value();
    }

    Part sumOfAll(Extended c) const
    {
        Sum sum;
        cut_.forEach([&](std::uint32_t k, const HalvingSpan &span) {
            if (span.crosses())
                cut_.add(sum, k, span, c);
        });
        return sum.value();
    }

    void narrow()
    {
        // The whole, the extent of the starts, and how many starts lie inside it, in one
        // pass; the first narrowing looks at every element where it lies, and only what is
        // left inside the interval is listed, so that the lists start at about half of them.
        Sum whole;
        std::size_t starts = 0;
        std::size_t crossing = 0;
        std::size_t bound = 0; // above every element's number
        std::size_t atMin = 0;
        std::size_t atMax = 0;
        lo_ = kAbove;
        hi_ = -kAbove;
        cut_.forEach([&](std::uint32_t k, const HalvingSpan &span) {
            if (span.crosses()) {
                cut_.add(whole, k, span, kAbove);
                ++crossing;
            }
            const Extended t = span.from;
            ++starts;
            bound = std::max(bound, std::size_t{k} + 1);
            if (t < lo_) {
                lo_ = t;
                atMin = 0;
            }
            if (hi_ < t) {
                hi_ = t;
                atMax = 0;
            }
            atMin += t == lo_ ? 1 : 0;
            atMax += t == hi_ ? 1 : 0;
        });
        if (starts > kIndex + std::size_t{1})
            throw std::length_error("more elements than a halving search can take");
        whole_ = whole.value();
        atHi_ = whole_;
        const std::size_t inside = lo_ < hi_ ? starts - atMin - atMax : 0;
        // The elements across are listed in a list of its own length, the starts inside
        // kept one bit each: a section of ten million corners would otherwise hold tens
        // of megabytes more for each direction while it is searched.
        std::size_t across = crossing;
        bool fixedAlready = false; // fixed_ holds what lies wholly below lo
        if (inside > 0) {
            const Extended c = medianOfAll(inside);
            std::size_t ifLo = 0;
            std::size_t ifHi = 0;
            Sum fixedIfLo;
            const Part part = firstCut(c, ifLo, ifHi, fixedIfLo);
            fixedAlready = narrowAt(c, part);
            across = fixedAlready ? ifLo : ifHi;
            if (fixedAlready)
                fixed_ = fixedIfLo;
        }
        active_.reserve(across);
        inside_ = ElementSet(bound);
        cut_.forEach([&](std::uint32_t k, const HalvingSpan &span) {
            if (span.crosses()) {
                if (!(span.high() > lo_)) { // wholly below lo: counts in full from here on
                    if (!fixedAlready)
                        cut_.add(fixed_, k, span, kAbove);
                } else if (span.low() < hi_)
                    active_.push_back(k);
            }
            if (isInside(span.from))
                inside_.add(k);
        });
        while (true) {
            inside_.keepIf([&](std::uint32_t k) { return isInside(cut_.start(k)); });
            if (inside_.empty())
                break;
            const Extended c = medianOfSpread(
                inside_.size(), [&, rank = ElementSet::Ranks(inside_)](std::size_t i) mutable {
                    return cut_.start(rank(i));
                });
            if (narrowAt(c, belowMarking(c))) {
                // Elements now wholly below lo count in full from here on.
                const auto rest =
                    std::partition(active_.begin(), active_.end(), [](std::uint32_t entry) {
                        return (entry & kReachesAbove) != 0;
                    });
                for (auto entry = rest; entry != active_.end(); ++entry) {
                    const std::uint32_t k = *entry & kIndex;
                    cut_.add(fixed_, k, cut_.span(k), kAbove);
                }
                active_.erase(rest, active_.end());
            } else {
                std::erase_if(active_,
                              [](std::uint32_t entry) { return (entry & kReachesBelow) == 0; });
            }
        }
    }

    // Moves lo or hi to c by the part below it; whether lo moved.
    bool narrowAt(Extended c, const Part &part)
    {
        if (part.area < half()) {
            lo_ = c;
            atLo_ = part;
            return true;
        }
        hi_ = c;
        atHi_ = part;
        return false;
    }

    bool isInside(Extended t) const { return t > lo_ && t < hi_; }

    // As medianOfSpread over the `count` starts inside (lo, hi), taken in the order of the
    // elements without listing them.
    Extended medianOfAll(std::size_t count) const
    {
        const std::size_t picks = std::min(kHalvingSample, count);
        std::vector<Extended> sample;
        sample.reserve(picks);
        std::size_t seen = 0;
        cut_.forEach([&](std::uint32_t, const HalvingSpan &span) {
            const Extended t = span.from;
            if (!isInside(t))
                return;
            // The i-th pick is start number i * count / picks among them.
            if (sample.size() < picks && seen == sample.size() * count / picks)
                sample.push_back(t);
            ++seen;
        });
        return medianOfSpread(picks, [&](std::size_t i) { return sample[i]; });
    }

    const Cut &cut_;
    Part whole_{};
    Extended lo_ = 0;
    Extended hi_ = 0;
    Part atLo_{};
    Part atHi_{};
    Sum fixed_{};
    std::vector<std::uint32_t> active_; // the elements across (lo, hi), crossing
    ElementSet inside_;                 // the elements whose starts lie inside (lo, hi)
};
