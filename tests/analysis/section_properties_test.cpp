// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/section_properties.h"

#include "window/captions.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Items = std::vector<std::string>;

struct Corner {
    std::string y;
    std::string z;
};

// The two lists of a polygon as the window holds them: one item per corner and the entry line.
struct Lists {
    TStringList y;
    TStringList z;
    std::uint16_t Anz = 0;
};

Lists listsOf(const std::vector<Corner> &corners)
{
    Lists lists;
    for (const Corner &c : corners) {
        lists.y.Add(c.y);
        lists.z.Add(c.z);
    }
    lists.y.Add("");
    lists.z.Add("");
    lists.Anz = static_cast<std::uint16_t>(corners.size() - 1);
    return lists;
}

// The values of one computation and the captions the window shows for them.
struct SectionResult {
    SectionProperties properties;
    SectionCaptions captions;
};

SectionResult computed(CornerColumns &corners, std::uint16_t Anz)
{
    const SectionProperties properties = Berechnung(corners, Anz);
    return {properties, sectionCaptions(properties, corners.separator())};
}

// The same on lists read afresh.
SectionResult computed(const TStrings &y, const TStrings &z, std::uint16_t Anz, char separator)
{
    CornerColumns corners(y, z, separator);
    return computed(corners, Anz);
}

struct Polygon {
    const char *name;
    std::vector<Corner> corners;
    char separator;
    const char *A;
    const char *ys;
    const char *zs;
};

class PolygonTest : public testing::TestWithParam<Polygon>
{
};

// The captions carry the full number texts, so they show the last digits of every result.
TEST_P(PolygonTest, AreaAndCentroidCaptions)
{
    const Polygon &row = GetParam();
    const Lists lists = listsOf(row.corners);
    const SectionResult result = computed(lists.y, lists.z, lists.Anz, row.separator);
    EXPECT_EQ(result.captions.Label2, std::string("A=") + row.A);
    EXPECT_EQ(result.captions.Label4, std::string("ys=") + row.ys);
    EXPECT_EQ(result.captions.Label5, std::string("zs=") + row.zs);
}

// Bit for bit the same values and captions.
void expectSameResult(const SectionResult &actual, const SectionResult &expected, const char *what)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual.properties.A),
              std::bit_cast<std::uint64_t>(expected.properties.A))
        << what;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual.properties.ys),
              std::bit_cast<std::uint64_t>(expected.properties.ys))
        << what;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual.properties.zs),
              std::bit_cast<std::uint64_t>(expected.properties.zs))
        << what;
    EXPECT_EQ(actual.captions.Label2, expected.captions.Label2) << what;
    EXPECT_EQ(actual.captions.Label4, expected.captions.Label4) << what;
    EXPECT_EQ(actual.captions.Label5, expected.captions.Label5) << what;
}

// Columns kept from one call to the next, as the window keeps them: the first call parses, the
// second reads what was kept; both give what lists read afresh give.
TEST_P(PolygonTest, SameThroughKeptColumnsAsAfresh)
{
    const Polygon &row = GetParam();
    const Lists lists = listsOf(row.corners);
    const SectionResult expected = computed(lists.y, lists.z, lists.Anz, row.separator);
    CornerColumns corners(lists.y, lists.z, row.separator);
    expectSameResult(computed(corners, lists.Anz), expected, "first");
    expectSameResult(computed(corners, lists.Anz), expected, "second");
}

// Expected digits beyond the obvious come from a separate model of the computation in exact
// rationals, rounding to a 64-bit significand after every operation and to 53 bits at every
// store, in the order the sums are built.
const Polygon kPolygons[] = {
    {"design_polygon",
     {{"0", "0"}, {"100", "0"}, {"100", "50"}, {"150", "150"}, {"50", "100"}, {"0", "50"}},
     '.',
     "11250",
     "66.6666666666666714",
     "59.2592592592592666"},
    {"design_polygon_with_comma",
     {{"0", "0"}, {"100", "0"}, {"100", "50"}, {"150", "150"}, {"50", "100"}, {"0", "50"}},
     ',',
     "11250",
     "66,6666666666666714",
     "59,2592592592592666"},
    {"square_counter_clockwise",
     {{"0", "0"}, {"10", "0"}, {"10", "10"}, {"0", "10"}},
     '.',
     "100",
     "5",
     "5"},
    {"square_clockwise",
     {{"0", "0"}, {"0", "10"}, {"10", "10"}, {"10", "0"}},
     '.',
     "-100",
     "5",
     "5"},
    {"triangle", {{"0", "0"}, {"3", "0"}, {"0", "3"}}, '.', "4.5", "1", "1"},
    // The 80-bit intermediates give the last digits of ys; 64-bit arithmetic gives 105.
    {"square_at_hundred",
     {{"100", "100"}, {"110", "100"}, {"110", "110"}, {"100", "110"}},
     '.',
     "100",
     "105.000000000000014",
     "105"},
    {"rectangle_of_tenths",
     {{"0", "0"}, {"0.5", "0"}, {"0.5", "0.3"}, {"0", "0.3"}},
     '.',
     "0.149999999999999994",
     "0.25",
     "0.149999999999999994"},
    {"rectangle_of_tenths_with_comma",
     {{"0", "0"}, {"0,5", "0"}, {"0,5", "0,3"}, {"0", "0,3"}},
     ',',
     "0,149999999999999994",
     "0,25",
     "0,149999999999999994"},
    {"small_rectangle",
     {{"0", "0"}, {"0.001", "0"}, {"0.001", "0.002"}, {"0", "0.002"}},
     '.',
     "2.00000000000000E-6",
     "0.0005",
     "0.001"},
    {"small_rectangle_with_comma",
     {{"0", "0"}, {"0,001", "0"}, {"0,001", "0,002"}, {"0", "0,002"}},
     ',',
     "2,00000000000000E-6",
     "0,0005",
     "0,001"},
    // Reversing the corners runs the sums in another order: the last digits differ.
    {"triangle_forwards",
     {{"1.8", "1.1"}, {"1.7", "2.9"}, {"0.4", "1.9"}},
     '.',
     "1.21999999999999953",
     "1.30000000000000049",
     "1.96666666666666745"},
    {"triangle_backwards",
     {{"0.4", "1.9"}, {"1.7", "2.9"}, {"1.8", "1.1"}},
     '.',
     "-1.21999999999999997",
     "1.29999999999999982",
     "1.96666666666666679"},
    // Collinear as decimals, not as doubles: the tiny area is that of the doubles.
    {"nearly_collinear",
     {{"0.1", "0.3"}, {"0.2", "0.6"}, {"0.3", "0.9"}},
     '.',
     "6.93889390390723E-18",
     "0.199999999999999983",
     "0.599999999999999978"},
    {"two_corners", {{"0", "0"}, {"10", "10"}}, '.', "0", "NAN", "NAN"},
    {"collinear_integers", {{"0", "0"}, {"1", "2"}, {"2", "4"}}, '.', "0", "NAN", "NAN"},
    // A bow tie: its two loops cancel exactly in the area. About z the moment is -8/6; about
    // y the two parts are -8/6 (stored as a double) and +8/6 (in Extended), which leave
    // 7.4e-17 instead of 0: -INF and INF, not NAN.
    {"bow_tie", {{"0", "0"}, {"2", "2"}, {"2", "0"}, {"0", "2"}}, '.', "0", "-INF", "INF"},
    // The products exceed the double range; as 80-bit values they cancel to a finite area.
    // The moments are stored as doubles and overflow. (With double products: A=NAN.)
    {"products_beyond_double_range",
     {{"0", "0"}, {"1e155", "1e155"}, {"2e155", "2.00000000000001e155"}},
     '.',
     "5.00157581569401E+295",
     "INF",
     "INF"},
    {"cross_term_overflows",
     {{"0", "0"}, {"1e200", "0"}, {"1e200", "1e200"}, {"0", "1e200"}},
     '.',
     "INF",
     "NAN",
     "NAN"},
    {"cross_term_overflows_clockwise",
     {{"0", "0"}, {"0", "1e200"}, {"1e200", "1e200"}, {"1e200", "0"}},
     '.',
     "-INF",
     "NAN",
     "NAN"},
};

INSTANTIATE_TEST_SUITE_P(Polygons, PolygonTest, testing::ValuesIn(kPolygons),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SectionProperties, ValuesMatchTheirCaptions)
{
    const Lists lists = listsOf({{"100", "100"}, {"110", "100"}, {"110", "110"}, {"100", "110"}});
    const SectionProperties p = computed(lists.y, lists.z, lists.Anz, '.').properties;
    EXPECT_EQ(p.A, 100);
    EXPECT_EQ(p.ys, std::nextafter(105.0, 106.0));
    EXPECT_EQ(p.zs, 105);

    const Lists line = listsOf({{"0", "0"}, {"10", "10"}});
    const SectionProperties zero = computed(line.y, line.z, line.Anz, '.').properties;
    EXPECT_EQ(zero.A, 0);
    EXPECT_TRUE(std::isnan(zero.ys));
    EXPECT_TRUE(std::isnan(zero.zs));
}

TEST(SectionProperties, SecondCallGivesTheSameTexts)
{
    const Lists lists = listsOf({{"1.8", "1.1"}, {"1.7", "2.9"}, {"0.4", "1.9"}});
    CornerColumns corners(lists.y, lists.z, '.');
    const SectionResult first = computed(corners, lists.Anz);
    const SectionResult second = computed(corners, lists.Anz);
    EXPECT_EQ(first.captions.Label2, second.captions.Label2);
    EXPECT_EQ(first.captions.Label4, second.captions.Label4);
    EXPECT_EQ(first.captions.Label5, second.captions.Label5);
}

TEST(SectionProperties, AllCornersOfTheLargestPolygon)
{
    // The outline of the square [0, 16384]^2 through every whole point: 65536 corners, far
    // beyond any 256-corner limit. All cross terms and sA are whole numbers, exact in doubles.
    constexpr int side = 16384;
    std::vector<Corner> corners;
    for (int i = 0; i < side; ++i)
        corners.push_back({std::to_string(i), "0"});
    for (int i = 0; i < side; ++i)
        corners.push_back({std::to_string(side), std::to_string(i)});
    for (int i = side; i > 0; --i)
        corners.push_back({std::to_string(i), std::to_string(side)});
    for (int i = side; i > 0; --i)
        corners.push_back({"0", std::to_string(i)});
    const Lists lists = listsOf(corners);
    ASSERT_EQ(lists.Anz, 65535);
    const SectionProperties p = computed(lists.y, lists.z, lists.Anz, '.').properties;
    EXPECT_EQ(p.A, 268435456.0);
    EXPECT_NEAR(p.ys, 8192, 1e-6);
    EXPECT_NEAR(p.zs, 8192, 1e-6);
}

TEST(SectionProperties, OneCornerIsARangeErrorBeforeAnyItemIsRead)
{
    // Empty lists would fail on the first read; the range error must come first.
    const TStringList empty;
    try {
        computed(empty, empty, 0, '.');
        FAIL() << "no error";
    } catch (const ERangeError &e) {
        EXPECT_EQ(e.Message(), "Range check error exception (ERangeError) occured");
    }
}

TEST(SectionProperties, ItemErrorsPassThrough)
{
    const struct {
        const char *name;
        Items y;
        Items z;
        std::uint16_t Anz;
        std::string message;
    } rows[] = {
        {"word",
         {"0", "10", "x1", ""},
         {"0", "0", "10", ""},
         2,
         "'x1' is not a legal floating point value"},
        {"comma_under_point",
         {"0", "10", "10", ""},
         {"0", "0", "1,5", ""},
         2,
         "'1,5' is not a legal floating point value"},
        {"beyond_the_double_range",
         {"0", "1e400", "0", ""},
         {"0", "0", "1", ""},
         2,
         "'1e400' is not a legal floating point value"},
        {"corner_index_beyond_lists", {"0", "10"}, {"0", "0"}, 2, "Invalid listbox item index"},
    };
    for (const auto &row : rows) {
        try {
            computed(TStringList(row.y), TStringList(row.z), row.Anz, '.');
            ADD_FAILURE() << row.name << ": no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), row.message) << row.name;
        }
    }
}

// An item edited after a call and forgotten by the kept columns: the next call computes what
// fresh lists with the new text give.
TEST(SectionProperties, NextCallSeesEditedItems)
{
    const struct {
        const char *name;
        bool zList;
        int item;
        const char *text;
        std::string error; // empty: the result of fresh lists
    } rows[] = {
        {"y_of_corner_three", false, 3, "175.25", ""},
        {"z_of_corner_zero", true, 0, "-12.5", ""},
        {"closing_corner", false, 5, "1e-3", ""},
        {"word", false, 2, "abc", "'abc' is not a legal floating point value"},
        {"blank", true, 4, " ", "' ' is not a legal floating point value"},
    };
    const std::vector<Corner> design = {{"0", "0"},     {"100", "0"},  {"100", "50"},
                                        {"150", "150"}, {"50", "100"}, {"0", "50"}};
    for (const auto &row : rows) {
        Lists lists = listsOf(design);
        CornerColumns corners(lists.y, lists.z, '.');
        Berechnung(corners, lists.Anz);
        (row.zList ? lists.z : lists.y).Put(row.item, row.text);
        if (row.zList)
            corners.forgetZ(row.item, row.item);
        else
            corners.forgetY(row.item, row.item);
        std::vector<Corner> edited = design;
        (row.zList ? edited[static_cast<std::size_t>(row.item)].z
                   : edited[static_cast<std::size_t>(row.item)].y) = row.text;
        try {
            const SectionResult result = computed(corners, lists.Anz);
            EXPECT_TRUE(row.error.empty()) << row.name << ": no error";
            const Lists fresh = listsOf(edited);
            expectSameResult(result, computed(fresh.y, fresh.z, fresh.Anz, '.'), row.name);
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), row.error) << row.name;
        }
    }
}

} // namespace
