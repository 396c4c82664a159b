// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/element_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Every number of the set by its rank, as the halving search asks for them.
std::vector<std::uint32_t> byRank(const ElementSet &set)
{
    std::vector<std::uint32_t> numbers;
    ElementSet::Ranks rank(set);
    for (std::size_t r = 0; r < set.size(); ++r)
        numbers.push_back(rank(r));
    return numbers;
}

// Numbers put in, in any order and some twice, the ones kept by a rule, and what is left
// in ascending order; the numbers sit at the ends of words and in words left empty.
struct Case {
    const char *name;
    std::size_t bound;
    std::vector<std::uint32_t> added;
    std::uint32_t keptFrom; // keepIf keeps keptFrom <= k < keptTo
    std::uint32_t keptTo;
    std::vector<std::uint32_t> left;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class KeptInOrder : public testing::TestWithParam<Case>
{
};

TEST_P(KeptInOrder, RanksWalkWhatIsLeftInAscendingOrder)
{
    const Case &c = GetParam();
    ElementSet set(c.bound);
    for (const std::uint32_t k : c.added)
        set.add(k);
    std::vector<std::uint32_t> asked;
    set.keepIf([&](std::uint32_t k) {
        asked.push_back(k);
        return k >= c.keptFrom && k < c.keptTo;
    });
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
    EXPECT_EQ(set.size(), c.left.size());
    EXPECT_EQ(set.empty(), c.left.empty());
    EXPECT_EQ(byRank(set), c.left);
    // Kept again by the same rule, nothing changes; the bounds of the words in use do not
    // hide a number.
    set.keepIf([&](std::uint32_t k) { return k >= c.keptFrom && k < c.keptTo; });
    EXPECT_EQ(byRank(set), c.left);
}

const Case kCases[] = {
    {"allKept", 200, {5, 0, 199, 64, 63, 5}, 0, 200, {0, 5, 63, 64, 199}},
    {"wordEnds", 256, {63, 64, 127, 128, 191, 192, 255}, 64, 192, {64, 127, 128, 191}},
    {"emptyWordsBetween", 1000, {3, 999, 500}, 0, 1000, {3, 500, 999}},
    {"firstWordsEmptied", 1000, {1, 2, 70, 700, 701}, 700, 1000, {700, 701}},
    {"noneLeft", 130, {0, 64, 129}, 1, 1, {}},
    {"oneLeftInTheLastWord", 130, {0, 64, 129}, 100, 130, {129}},
    {"nothingAdded", 64, {}, 0, 64, {}},
};

INSTANTIATE_TEST_SUITE_P(ElementSet, KeptInOrder, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ElementSet, RanksAskedWithGapsFindEachNumber)
{
    ElementSet set(10'000);
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t k = 7; k < 10'000; k += 13)
        numbers.push_back(k);
    for (const std::uint32_t k : numbers)
        set.add(k);
    set.keepIf([](std::uint32_t k) { return k % 2 == 1; });
    std::vector<std::uint32_t> odd;
    for (const std::uint32_t k : numbers) {
        if (k % 2 == 1)
            odd.push_back(k);
    }
    ASSERT_EQ(set.size(), odd.size());
    // As medianOfSpread asks: every rank r * size / 63.
    ElementSet::Ranks rank(set);
    for (std::size_t r = 0; r < 63; ++r) {
        const std::size_t at = r * odd.size() / 63;
        EXPECT_EQ(rank(at), odd[at]) << "rank " << at;
    }
}

} // namespace
