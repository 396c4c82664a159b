// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/text/fixed_text.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace
{

// What appendFixed3 must append, after a "<" that shows it appends.
std::string byToChars(double value)
{
    std::array<char, 400> buffer;
    buffer[0] = '<';
    const auto result = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 3);
    return std::string(buffer.data(), result.ptr);
}

std::string fixed3(double value)
{
    std::string text = "<";
    appendFixed3(text, value);
    return text;
}

struct Case {
    double value;
    const char *text;
};

// Ties are exact only where a thousand times the value is an odd multiple of a half: 0.0625 is
// 62.5 thousandths and goes to the even 62, 0.1875 to 188. Values a little off a tie (0.0005 is
// 0.000500000000000000010…) round by what they are, not by what they are written as.
const Case kCases[] = {
    {0, "<0.000"},
    {1, "<1.000"},
    {0.0625, "<0.062"},
    {0.1875, "<0.188"},
    {1.0625, "<1.062"},
    {2.3125, "<2.312"},
    {0.0005, "<0.001"},
    {0.0015, "<0.002"},
    {0.0025, "<0.003"},
    {0.05, "<0.050"},
    {339.9995, nullptr},
    {680, "<680.000"},
    {123456789.0625, "<123456789.062"},
    {8999999999999.999, nullptr},
    {9e12, "<9000000000000.000"},
    {1e300, nullptr},
    {-0.0625, "<-0.062"},
    {-1.5, "<-1.500"},
    {-0.0, "<-0.000"},
    {5e-324, "<0.000"},
};

} // namespace

TEST(FixedText, WritesWhatToCharsWrites)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(byToChars(c.value));
        EXPECT_EQ(fixed3(c.value), byToChars(c.value));
        if (c.text) {
            EXPECT_EQ(fixed3(c.value), c.text);
        }
    }
}

// Picture coordinates; and at every size the fast path takes, the ties, which are the odd
// multiples of 1/16 (a thousand of them is an odd multiple of 62.5), with their neighbours one
// unit in the last place away.
TEST(FixedText, AgreesWithToCharsAcrossItsRange)
{
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> picture(0, 700);
    for (int i = 0; i < 200'000; ++i) {
        const double value = picture(random);
        ASSERT_EQ(fixed3(value), byToChars(value)) << value;
    }
    for (double scale = 1; scale < 9e12; scale *= 7) {
        const double first = std::floor(scale * 8);
        for (int k = 0; k < 2000; ++k) {
            const double tie = (2 * (first + k) + 1) / 16;
            for (const double value : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)})
                ASSERT_EQ(fixed3(value), byToChars(value)) << value;
        }
    }
}
