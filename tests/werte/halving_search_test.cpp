// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/halving_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{

// A boundary as chains of positions, each closed from its last position to its first;
// element k runs between two consecutive positions and adds its weight times the length of
// its part below t = c. With whole numbers every sum is exact in any order, so what the
// search keeps apart and what it sums afresh must agree to the bit.
struct StripPart {
    Extended area = 0;
};

struct StripSum {
    Extended area = 0;
    StripPart value() const { return {area}; }
};

class StripCut
{
public:
    using Sum = StripSum;

    StripCut(const std::vector<std::vector<int>> &chains, int weightSeed)
    {
        std::mt19937 random(static_cast<unsigned>(weightSeed));
        for (const auto &chain : chains) {
            for (std::size_t i = 0; i < chain.size(); ++i) {
                spans_.push_back({Extended(chain[i]), Extended(chain[(i + 1) % chain.size()])});
                weights_.push_back(weightSeed == 0 ? 1 : Extended(1 + random() % 4));
            }
        }
    }

    template <typename F> void forEach(F &&f) const
    {
        for (std::uint32_t k = 0; k < spans_.size(); ++k)
            f(k, spans_[k]);
    }
    HalvingSpan span(std::uint32_t k) const { return spans_[k]; }
    Extended start(std::uint32_t k) const { return spans_[k].from; }
    void add(StripSum &sum, std::uint32_t k, const HalvingSpan &span, Extended c) const
    {
        const Extended length = std::clamp(c, span.low(), span.high()) - span.low();
        sum.area += weights_[k] * length;
    }
    void addToBoth(StripSum &sum, StripSum &other, std::uint32_t k, const HalvingSpan &span) const
    {
        add(sum, k, span, span.high());
        add(other, k, span, span.high());
    }

    // The part below c summed afresh over every element.
    Extended below(Extended c) const
    {
        StripSum sum;
        forEach([&](std::uint32_t k, const HalvingSpan &span) { add(sum, k, span, c); });
        return sum.area;
    }
    bool isStart(Extended t) const
    {
        return std::any_of(spans_.begin(), spans_.end(),
                           [&](const HalvingSpan &span) { return span.from == t; });
    }

private:
    std::vector<HalvingSpan> spans_;
    std::vector<Extended> weights_;
};

std::vector<std::vector<int>> randomChains(unsigned seed, int chains, int length, int extent)
{
    std::mt19937 random(seed);
    std::vector<std::vector<int>> result(static_cast<std::size_t>(chains));
    for (auto &chain : result) {
        for (int i = 0; i < length; ++i)
            chain.push_back(static_cast<int>(random() % static_cast<unsigned>(extent)));
    }
    return result;
}

// Few and many positions (fewer and more than one sample), many ties (a small extent) and
// none to speak of, equal weights and unequal ones.
struct Case {
    const char *name;
    unsigned seed;
    int chains;
    int length;
    int extent;
    int weightSeed; // 0: every weight 1
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class Narrowed : public testing::TestWithParam<Case>
{
};

TEST_P(Narrowed, BracketsTheHalvingPositionWithNoStartInside)
{
    const Case &c = GetParam();
    const StripCut cut(randomChains(c.seed, c.chains, c.length, c.extent), c.weightSeed);
    const HalvingSearch search(cut);
    const Extended half = cut.below(c.extent) / 2;
    ASSERT_EQ(search.half(), half);
    ASSERT_EQ(search.whole().area, cut.below(c.extent));
    const Extended lo = search.lo();
    const Extended hi = search.hi();
    ASSERT_LE(lo, hi);
    EXPECT_TRUE(cut.isStart(lo)) << double(lo);
    EXPECT_TRUE(cut.isStart(hi)) << double(hi);
    cut.forEach([&](std::uint32_t, const HalvingSpan &span) {
        EXPECT_FALSE(span.from > lo && span.from < hi) << double(span.from);
    });
    EXPECT_EQ(search.atLo().area, cut.below(lo));
    EXPECT_EQ(search.atHi().area, cut.below(hi));
    EXPECT_LT(search.atLo().area, half);
    EXPECT_GE(search.atHi().area, half);
    // What the search keeps counted in full and what it still cuts add up to the whole
    // cut anywhere in the interval.
    for (const Extended t : {lo, hi, lo + (hi - lo) / 4, lo + (hi - lo) / 2})
        EXPECT_EQ(search.below(t).area, cut.below(t)) << double(t);
}

const Case kCases[] = {
    {"oneChainOfThree", 1, 1, 3, 10, 0},
    {"underOneSample", 2, 2, 20, 1000, 3},
    {"manyTies", 3, 4, 500, 12, 5},
    {"twoPositionsOnly", 4, 3, 40, 2, 0},
    {"manyPositions", 5, 3, 4000, 1'000'000, 7},
    {"manyChains", 6, 300, 7, 5000, 11},
};

INSTANTIATE_TEST_SUITE_P(HalvingSearch, Narrowed, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Two parts apart, each of area 2: every line between them halves the whole, and the one
// taken is the middle of the gap; where no line of a gap halves it, the search's end stays.
TEST(HalvingSearch, TakesTheMiddleOfAGapThatHalves)
{
    const StripCut apart({{0, 1}, {2, 3}}, 0);
    const HalvingSearch gap(apart);
    EXPECT_EQ(gap.atHi().area, gap.half());
    EXPECT_EQ(gap.middleOfGap(gap.hi()), (gap.hi() + 2) / 2);
    EXPECT_EQ(gap.middleOfGap(1), 1.5);

    const StripCut joined({{0, 1}, {1, 3}}, 0); // areas 2 and 4: halved at t = 1.5
    const HalvingSearch noGap(joined);
    EXPECT_EQ(noGap.middleOfGap(1), 1);
}

TEST(HalvingSearch, MedianOfSpreadIsOneOfTheSample)
{
    // Fewer than a sample: the middle of all; more: the middle of those picked evenly.
    const std::vector<Extended> few{5, 1, 4, 2, 3};
    EXPECT_EQ(medianOfSpread(few.size(), [&](std::size_t i) { return few[i]; }), 3);
    std::vector<Extended> many;
    for (int i = 0; i < 630; ++i)
        many.push_back(Extended(629 - i));
    // Picks 0, 10, ..., 620 of the list: the values 629, 619, ..., 9, whose median is 319.
    EXPECT_EQ(medianOfSpread(many.size(), [&](std::size_t i) { return many[i]; }), 319);
}

} // namespace
