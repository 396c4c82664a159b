// SPDX-License-Identifier: GPL-3.0-or-later

// The core under a process locale whose decimal point is a comma. The test runner provides
// de_DE.UTF-8 through LOCPATH (built into the build tree); without it the test fails rather
// than pass without having shown anything.
#include "analysis/number_text.h"
#include "analysis/real_text.h"
#include "analysis/section_properties.h"
#include "analysis/vertex_check.h"
#include "base/exceptions.h"
#include "window/captions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>

namespace
{

constexpr const char *kCommaLocale = "de_DE.UTF-8";

class CommaLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::setlocale(LC_ALL, kCommaLocale), nullptr)
            << kCommaLocale << " is not available (LOCPATH=" << describe(std::getenv("LOCPATH"))
            << ")";
        std::locale::global(std::locale(kCommaLocale));
        // Make sure the locale really bites a conversion that follows it.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);
    }
    void TearDown() override
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }

private:
    static const char *describe(const char *value) { return value ? value : "unset"; }
};

TEST_F(CommaLocale, TextToRealFollowsOnlyItsSeparator)
{
    EXPECT_EQ(parseReal("1.5", '.'), 1.5);
    EXPECT_EQ(parseReal("-2.5e3", '.'), -2500);
    EXPECT_EQ(parseReal("1234.5678", '.'), 1234.5678);
    EXPECT_EQ(parseReal("9007199254740993.0000000000000001", '.'), 9007199254740994.0);
    EXPECT_THROW(parseReal("1,5", '.'), EConvertError);
    EXPECT_EQ(parseReal("1,5", ','), 1.5);
    EXPECT_EQ(parseReal("0,1000000000000000055511151231257827", ','), 0.1);
}

TEST_F(CommaLocale, NumberTextsFollowOnlyTheirSeparator)
{
    EXPECT_EQ(numberText(0.375, '.'), "0.375");
    EXPECT_EQ(numberText(200.0 / 3, '.'), "66.6666666666666714");
    EXPECT_EQ(numberText(2e-6, '.'), "2.00000000000000E-6");
    EXPECT_EQ(numberText(1234567.5, '.'), "1234567.5"); // no digit grouping either
    EXPECT_EQ(numberText(0.375, ','), "0,375");
}

TEST_F(CommaLocale, CheckAndPropertiesOfTheDesignPolygon)
{
    const TStringList y{"0", "100", "100", "150", "50", "0", ""};
    const TStringList z{"0", "0", "50", "150", "100", "50", ""};
    CornerColumns corners(y, z, '.');
    CheckState state;
    KPruefung(corners, state);
    const CheckCaptions check = checkCaptions(state, '.');
    EXPECT_EQ(check.scale, "0.375");
    EXPECT_EQ(check.cornerCount, "Iyz= 6");
    const SectionCaptions result = sectionCaptions(Berechnung(corners, state.Anz), '.');
    EXPECT_EQ(result.Label2, "A=11250");
    EXPECT_EQ(result.Label4, "ys=66.6666666666666714");
    EXPECT_EQ(result.Label5, "zs=59.2592592592592666");
}

} // namespace
