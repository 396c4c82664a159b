// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/section_analysis.h"

#include "section/check/outline_check.h"
#include "section/text/section_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace
{

// A circle of n corners, each line numbered as it would be read from a text.
CornerInput circle(std::size_t n)
{
    CornerInput input;
    for (std::size_t k = 0; k < n; ++k) {
        const double t =
            2 * 3.14159265358979323846 * static_cast<double>(k) / static_cast<double>(n);
        input.corners.push_back({1e4 + 25 * std::cos(t), -3e3 + 25 * std::sin(t)});
        input.lines.push_back(static_cast<int>(k) + 1);
    }
    return input;
}

// Small outlines are checked and computed on one thread, large ones on two: both must give
// what checkOutline and sectionValues give.
class Sizes : public testing::TestWithParam<std::size_t>
{
};

TEST_P(Sizes, GivesTheValuesOfTheCheckedOutline)
{
    CornerInput input = circle(GetParam());
    input.corners.push_back(input.corners.front());
    input.lines.push_back(GetParam() + 1);
    const SectionAnalysis analysis = analyseSection(input);
    EXPECT_EQ(analysis.droppedLines, std::vector<LineNumber>{GetParam() + 1});
    ASSERT_EQ(input.corners.size(), GetParam());
    const SectionValues expected = sectionValues(input.corners);
    EXPECT_EQ(analysis.values.A, expected.A);
    EXPECT_EQ(analysis.values.Iy, expected.Iy);
    EXPECT_EQ(analysis.values.Iyz0, expected.Iyz0);
}

TEST_P(Sizes, ReportsACrossing)
{
    CornerInput input = circle(GetParam());
    std::swap(input.corners[10], input.corners[12]);
    try {
        analyseSection(input);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        EXPECT_EQ(std::string(error.what())
                      .rfind("the outline crosses itself: the edge from "
                             "corner 10 (line 10) to corner 11 (line 11) and "
                             "the edge from corner 13 (line 13) to corner 14",
                             0),
                  0u)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoThreads, Sizes, testing::Values(1000, 300'000));

} // namespace
