// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/vertex_check.h"

#include "window/captions.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

constexpr double kInf = std::numeric_limits<double>::infinity();

using Items = std::vector<std::string>;

// The lists of the window's design: six corners, each list ending with its entry line.
const Items kDesignY = {"0", "100", "100", "150", "50", "0", ""};
const Items kDesignZ = {"0", "0", "50", "150", "100", "50", ""};

// The state a window has after checking its design lists once.
CheckState afterDesignCheck()
{
    CheckState state;
    state.Anz = 5;
    state.MS = 0.375;
    state.ymax = 150;
    state.zmax = 150;
    return state;
}

// One check and the captions the window shows after it.
CheckCaptions checked(CornerColumns &corners, CheckState &state)
{
    KPruefung(corners, state);
    return checkCaptions(state, corners.separator());
}

// The same on lists read afresh.
CheckCaptions checked(const TStrings &y, const TStrings &z, char separator, CheckState &state)
{
    CornerColumns corners(y, z, separator);
    return checked(corners, state);
}

struct CompleteCheck {
    const char *name;
    Items y;
    Items z;
    char separator;
    std::uint16_t Anz;
    double ymax;
    double zmax;
    double MS;
    const char *scale;
    const char *cornerCount;
};

class CompleteCheckTest : public testing::TestWithParam<CompleteCheck>
{
};

TEST_P(CompleteCheckTest, SetsCornerIndexMaximaScaleAndCaptions)
{
    const CompleteCheck &row = GetParam();
    CheckState state;
    const CheckCaptions captions =
        checked(TStringList(row.y), TStringList(row.z), row.separator, state);
    EXPECT_EQ(state.Anz, row.Anz);
    EXPECT_EQ(state.ymax, row.ymax);
    EXPECT_EQ(state.zmax, row.zmax);
    EXPECT_EQ(state.MS, row.MS);
    EXPECT_EQ(captions.scale, row.scale);
    EXPECT_EQ(captions.cornerCount, row.cornerCount);
}

// Columns kept from one check to the next, as the window keeps them: the second check reads
// every value from what the first kept; both must give what lists read afresh give.
TEST_P(CompleteCheckTest, SameThroughKeptColumnsAsAfresh)
{
    const CompleteCheck &row = GetParam();
    CheckState plain;
    const CheckCaptions expected =
        checked(TStringList(row.y), TStringList(row.z), row.separator, plain);
    const TStringList y(row.y);
    const TStringList z(row.z);
    CornerColumns corners(y, z, row.separator);
    for (const char *run : {"first", "second"}) {
        CheckState state;
        const CheckCaptions captions = checked(corners, state);
        EXPECT_EQ(state.Anz, plain.Anz) << run;
        EXPECT_EQ(state.ymax, plain.ymax) << run;
        EXPECT_EQ(state.zmax, plain.zmax) << run;
        EXPECT_EQ(state.MS, plain.MS) << run;
        EXPECT_EQ(captions.scale, expected.scale) << run;
        EXPECT_EQ(captions.cornerCount, expected.cornerCount) << run;
    }
}

// clang-format off
const CompleteCheck kComplete[] = {
    {"design_lists", kDesignY, kDesignZ, '.', 5, 150, 150, 0.375, "0.375", "Iyz= 6"},
    // The shorter list decides; the large y values after corner 3 are never read.
    {"seven_y_four_z", {"50", "100", "150", "200", "900", "900", "900", ""}, {"0", "0", "0", "0", ""}, '.', 3, 200, 0, 0.5, "0.5", "Iyz= 4"},
    // Without its entry line the y list loses its last value as a corner.
    {"y_entry_line_deleted", {"0", "100", "100", "150", "50", "4000"}, {"0", "0", "50", "150", "100", "50", ""}, '.', 4, 150, 150, 0.375, "0.375", "Iyz= 5"},
    {"one_corner", {"8", ""}, {"4", ""}, '.', 0, 8, 4, 0.02, "0.02", "Iyz= 1"},
    {"all_negative", {"-5", "-10", "-0.4", ""}, {"-3", "-2", "-7", ""}, '.', 2, 0, 0, 0, "0", "Iyz= 3"},
    // 149.5 and 2.5 go to the even neighbour, 3.5 up; comma and point both read.
    {"comma_separator", {"0", "149,5", "150.4", "0", ""}, {"0", "0", "2,5", "3,5", ""}, ',', 3, 150, 4, 0.375, "0,375", "Iyz= 4"},
    // Coordinates beyond 16 bits count in full.
    {"beyond_sixteen_bits", {"0", "40000", "40000", "0", ""}, {"0", "0", "30000", "30000", ""}, '.', 3, 40000, 30000, 100, "100", "Iyz= 4"},
    {"rounds_to_32768", {"32767.5", "0", "0", ""}, {"0", "0", "1", ""}, '.', 2, 32768, 1, 81.92, "81.9200000000000017", "Iyz= 3"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lists, CompleteCheckTest, testing::ValuesIn(kComplete),
                         [](const auto &info) { return std::string(info.param.name); });

struct FailingCheck {
    const char *name;
    Items y;
    Items z;
    std::string message;
    std::uint16_t Anz;
    double ymax; // after the design check's 150
    double zmax;
};

class FailingCheckTest : public testing::TestWithParam<FailingCheck>
{
};

TEST_P(FailingCheckTest, KeepsCornerIndexAndRiseButNotTheScale)
{
    const FailingCheck &row = GetParam();
    CheckState state = afterDesignCheck();
    try {
        checked(TStringList(row.y), TStringList(row.z), '.', state);
        ADD_FAILURE() << "the check succeeded";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), row.message);
    }
    EXPECT_EQ(state.Anz, row.Anz);
    EXPECT_EQ(state.ymax, row.ymax);
    EXPECT_EQ(state.zmax, row.zmax);
    EXPECT_EQ(state.MS, 0.375);
}

// A failed check leaves the kept columns with the items before the failing one and the failure
// itself; checking again must fail in the same place with the same message.
TEST_P(FailingCheckTest, FailsAgainInTheSamePlace)
{
    const FailingCheck &row = GetParam();
    const TStringList y(row.y);
    const TStringList z(row.z);
    CornerColumns corners(y, z, '.');
    for (const char *run : {"first", "second"}) {
        CheckState state = afterDesignCheck();
        try {
            KPruefung(corners, state);
            ADD_FAILURE() << run << ": the check succeeded";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), row.message) << run;
        }
        EXPECT_EQ(state.ymax, row.ymax) << run;
        EXPECT_EQ(state.zmax, row.zmax) << run;
    }
}

// clang-format off
const FailingCheck kFailing[] = {
    // Corner 2's y fails: corners 0 and 1 have raised both maxima, corner 2's z is unread.
    {"word_at_corner_two", {"10", "400", "abc", "900", ""}, {"20", "300", "999", "5", ""}, "'abc' is not a legal floating point value", 3, 400, 300},
    // Beyond the range of a double: refused, so no maximum becomes infinite.
    {"overflowing_coordinate", {"1e400", "0", "0", ""}, {"0", "0", "1", ""}, "'1e400' is not a legal floating point value", 2, 150, 150},
    {"overflowing_z_after_a_rise", {"0", "600", ""}, {"0", "-1e400", ""}, "'-1e400' is not a legal floating point value", 1, 600, 150},
    {"blank_item", {"1", " ", "2", ""}, {"1", "1", "1", ""}, "' ' is not a legal floating point value", 2, 150, 150},
    // Only entry lines: Anz wraps to 65535 and the first item is empty.
    {"only_entry_lines", {""}, {""}, "'' is not a legal floating point value", 65535, 150, 150},
    {"no_items", {}, {}, "Invalid listbox item index", 65534, 150, 150},
    // The z list holds only its entry line: corner 0's y is read before the empty z fails.
    {"z_only_entry_line", {"600", "1", "2", "3", "4", "5", ""}, {""}, "'' is not a legal floating point value", 65535, 600, 150},
    // The y list lost its entry line and holds one value: the z list sets Anz, and y runs out.
    {"y_one_item", {"700"}, {"1", "800", "3", "4", "5", "6", ""}, "Invalid listbox item index", 5, 700, 150},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lists, FailingCheckTest, testing::ValuesIn(kFailing),
                         [](const auto &info) { return std::string(info.param.name); });

struct Counts {
    int y;
    int z;
    std::uint16_t Anz;
};

// Anz is the smaller count minus 2, kept to 16 bits; it is in the state before any item is
// read, so a check that then fails still shows it.
TEST(VertexCheck, CornerIndexFromItemCounts)
{
    const Counts rows[] = {
        {7, 7, 5},         {8, 5, 3},
        {6, 7, 4},         {2, 2, 0},
        {2, 9, 0},         {1, 1, 65535},
        {0, 0, 65534},     {1, 7, 5},
        {0, 5, 3},         {5, 1, 65535},
        {5, 0, 65534},     {1, 0, 65534},
        {0, 1, 65535},     {65537, 65537, 65535},
        {65538, 65538, 0}, {65538, 7, 0},
        {7, 65538, 5},
    };
    for (const Counts &row : rows) {
        CheckState state;
        try {
            checked(TStringList(Items(static_cast<std::size_t>(row.y), "1")),
                    TStringList(Items(static_cast<std::size_t>(row.z), "1")), '.', state);
        } catch (const Exception &) {
            // short lists run out of items; only Anz matters here
        }
        EXPECT_EQ(state.Anz, row.Anz) << row.y << " and " << row.z << " items";
    }
}

TEST(VertexCheck, ReadsEveryCornerOfTheLargestPolygon)
{
    // 65536 corners plus the entry lines: Anz = 65535, the loop must end after that corner.
    Items y(65537, "1");
    Items z(65537, "1");
    y[65535] = "2000";  // the last corner
    z[65536] = "99999"; // the entry line is never a corner
    CheckState state;
    const CheckCaptions captions = checked(TStringList(y), TStringList(z), '.', state);
    EXPECT_EQ(state.Anz, 65535);
    EXPECT_EQ(state.ymax, 2000);
    EXPECT_EQ(state.zmax, 1);
    EXPECT_EQ(captions.scale, "5");
    EXPECT_EQ(captions.cornerCount, "Iyz= 65536");
}

TEST(VertexCheck, MaximaNeverDecrease)
{
    CheckState state;
    checked(TStringList({"0", "1000", "0", ""}), TStringList({"0", "0", "10", ""}), '.', state);
    ASSERT_EQ(state.MS, 2.5);
    const CheckCaptions captions =
        checked(TStringList({"0", "10", ""}), TStringList({"0", "5", ""}), '.', state);
    EXPECT_EQ(state.Anz, 1);
    EXPECT_EQ(state.ymax, 1000);
    EXPECT_EQ(state.zmax, 10);
    EXPECT_EQ(state.MS, 2.5);
    EXPECT_EQ(captions.scale, "2.5");
    EXPECT_EQ(captions.cornerCount, "Iyz= 2");
}

TEST(VertexCheck, RoundsHalfToEvenAndKeepsTheValueInFull)
{
    const struct {
        double value;
        double rounded;
    } rows[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4, 2},
        {2.6, 3},
        {-0.4, 0},
        {0.49999999999999994, 0}, // adding 0.5 and truncating would give 1
        {32767.5, 32768},
        {40000.4, 40000},
        {4503599627370495.5, 4503599627370496}, // the last doubles with a fraction
        {4503599627370497.0, 4503599627370497},
        {1e300, 1e300},
        {kInf, kInf},
        {-kInf, -kInf},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(roundedCoordinate(row.value), row.rounded) << row.value;
}

// The lists change after a successful check, as when the user edits an item, and the kept
// columns forget the item: the next check reads the new text.
TEST(VertexCheck, NextCheckSeesEditedItems)
{
    const struct {
        const char *name;
        char separator;
        int item;
        const char *text;
        std::string error; // empty: the check succeeds with these maxima
        double ymax;
        const char *scale;
    } rows[] = {
        {"larger_value", '.', 3, "600", "", 600, "1.5"},
        {"word", '.', 2, "abc", "'abc' is not a legal floating point value", 150, nullptr},
        {"entry_line_emptied", '.', 0, "", "'' is not a legal floating point value", 150, nullptr},
        {"comma_under_point", '.', 1, "1,5", "'1,5' is not a legal floating point value", 150,
         nullptr},
    };
    for (const auto &row : rows) {
        TStringList y(kDesignY);
        const TStringList z(kDesignZ);
        CornerColumns corners(y, z, row.separator);
        CheckState state;
        KPruefung(corners, state);
        ASSERT_EQ(state.MS, 0.375) << row.name;
        y.Put(row.item, row.text);
        corners.forgetY(row.item, row.item);
        try {
            const CheckCaptions captions = checked(corners, state);
            EXPECT_TRUE(row.error.empty()) << row.name << ": the check succeeded";
            EXPECT_EQ(state.ymax, row.ymax) << row.name;
            EXPECT_EQ(captions.scale, row.scale) << row.name;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), row.error) << row.name;
        }
    }
}

// The separator is the check's parameter: lists read with a comma read again with a point.
TEST(VertexCheck, ChangeOfSeparatorReadsTheItemsAgain)
{
    const TStringList y{"0", "400,4", "0", ""};
    const TStringList z{"0", "0", "10", ""};
    CheckState state;
    EXPECT_EQ(checked(y, z, ',', state).scale, "1");
    try {
        checked(y, z, '.', state);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "'400,4' is not a legal floating point value");
    }
}

} // namespace
