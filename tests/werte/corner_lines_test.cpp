// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/corner_lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{

// Lines from `first` on, the step from one to the next taken in turn from `steps`.
std::vector<int> linesWith(int first, std::size_t count, const std::vector<int> &steps)
{
    std::vector<int> lines{first};
    for (std::size_t k = 1; k < count; ++k)
        lines.push_back(lines.back() + steps[k % steps.size()]);
    return lines;
}

CornerLines storeOf(const std::vector<int> &lines)
{
    CornerLines store;
    for (int line : lines)
        store.push_back(line);
    return store;
}

void expectLines(const CornerLines &store, const std::vector<int> &lines)
{
    ASSERT_EQ(store.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        ASSERT_EQ(store[k], lines[k]) << "corner " << k;
    if (!lines.empty()) {
        EXPECT_EQ(store.back(), lines.back());
    }
}

struct Lines {
    const char *name;
    std::vector<int> lines;
};

class StoredLines : public testing::TestWithParam<Lines>
{
};

TEST_P(StoredLines, GivesEachCornerItsLine)
{
    expectLines(storeOf(GetParam().lines), GetParam().lines);
}

TEST_P(StoredLines, ForgetsTheLastCornersOneByOne)
{
    std::vector<int> lines = GetParam().lines;
    CornerLines store = storeOf(lines);
    while (!lines.empty()) {
        lines.pop_back();
        store.pop_back();
        ASSERT_EQ(store.size(), lines.size());
        if (!lines.empty()) {
            ASSERT_EQ(store.back(), lines.back()) << lines.size();
        }
    }
    EXPECT_TRUE(store.empty());
    expectLines(storeOf({4, 9}), {4, 9}); // and takes lines again from nothing
}

TEST_P(StoredLines, AppendsAnotherStoreMovedOn)
{
    const std::vector<int> head = linesWith(1, 300, {1, 3});
    CornerLines store = storeOf(head);
    store.append(storeOf(GetParam().lines), head.back());
    std::vector<int> all = head;
    for (int line : GetParam().lines)
        all.push_back(line + head.back());
    expectLines(store, all);
}

// Steps of 254 and below fit a byte, 255 and beyond are kept apart; a run of more than one
// stride of corners has a line of its own at each stride.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredLines,
    testing::Values(Lines{"one", {7}}, Lines{"consecutive", linesWith(1, 2000, {1})},
                    Lines{"blank_lines_between", linesWith(3, 2000, {1, 2, 5})},
                    Lines{"steps_around_a_byte", linesWith(1, 1500, {254, 255, 256, 1})},
                    Lines{"far_steps_at_every_corner", linesWith(2, 600, {1000})},
                    Lines{"huge_first_line_and_step", {INT_MAX / 4, INT_MAX / 4 + 1, INT_MAX / 2}}),
    [](const testing::TestParamInfo<Lines> &info) { return info.param.name; });

} // namespace
