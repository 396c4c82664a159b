// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/colour_map.h"

#include "analysis/extended.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>

namespace
{

// Viridis at t = 0, 1/9, ..., 1, as matplotlib's table gives it at those places; linear
// interpolation between them stays within a few levels of the full table.
constexpr std::array<Colour, 10> kViridis{{{0x44, 0x01, 0x54},
                                           {0x48, 0x28, 0x78},
                                           {0x3e, 0x4a, 0x89},
                                           {0x31, 0x68, 0x8e},
                                           {0x26, 0x82, 0x8e},
                                           {0x1f, 0x9e, 0x89},
                                           {0x35, 0xb7, 0x79},
                                           {0x6d, 0xcd, 0x59},
                                           {0xb4, 0xde, 0x2c},
                                           {0xfd, 0xe7, 0x25}}};

// Moreland's table ("Diverging Color Maps for Scientific Visualization", 2009) at
// t = 0, 1/32, ..., 1.
constexpr std::array<Colour, 33> kCoolWarm{{
    {59, 76, 192},   {68, 90, 204},   {77, 104, 215},  {87, 117, 225},  {98, 130, 234},
    {108, 142, 241}, {119, 154, 247}, {130, 165, 251}, {141, 176, 254}, {152, 185, 255},
    {163, 194, 255}, {174, 201, 253}, {184, 208, 249}, {194, 213, 244}, {204, 217, 238},
    {213, 219, 230}, {221, 221, 221}, {229, 216, 209}, {236, 211, 197}, {241, 204, 185},
    {245, 196, 173}, {247, 187, 160}, {247, 177, 148}, {247, 166, 135}, {244, 154, 123},
    {241, 141, 111}, {236, 127, 99},  {229, 112, 88},  {222, 96, 77},   {213, 80, 66},
    {203, 62, 56},   {192, 40, 47},   {180, 4, 38},
}};

// Rounds to the nearest level, halves away from zero. With f from 0 up to 1 the result stays
// between a and b, so channels within 0 to 255 remain there.
int mixed(int a, int b, Extended f)
{
    return static_cast<int>(extended::lround(a + (b - a) * f));
}

// The table's colours stand at equal distances over [0, 1], and there must be at least two for the
// steps between them to exist.
Colour interpolated(std::span<const Colour> table, double t)
{
    // !(t > 0) takes NaN to the low end as well.
    if (!(t > 0))
        return table.front();
    if (t >= 1)
        return table.back();
    // Here 0 < t < 1, so `at` lies below size - 1 and table[i + 1] is at most the last entry. The
    // early returns above are what guarantee this.
    const Extended at = Extended{t} * static_cast<Extended>(table.size() - 1);
    const auto i = static_cast<std::size_t>(static_cast<long>(at));
    const Extended f = at - static_cast<Extended>(i);
    const Colour &a = table[i];
    const Colour &b = table[i + 1];
    return {mixed(a.red, b.red, f), mixed(a.green, b.green, f), mixed(a.blue, b.blue, f)};
}

} // namespace

// At t = 0.5, 0.5 * 9 = 4.5 falls halfway between entries 4 and 5, giving {35, 144, 140}; red is
// 34.5 rounded up.
Colour viridis(double t)
{
    return interpolated(kViridis, t);
}

// With 33 entries the middle is an entry itself: 0.5 * 32 = 16 gives {221, 221, 221} unmixed.
Colour coolWarm(double t)
{
    return interpolated(kCoolWarm, t);
}

std::string hexText(Colour colour)
{
    // Room for '#', six digits and the closing null. Channels must lie in 0 to 255, since a larger
    // one takes more than two digits and snprintf would cut the text off.
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text.data();
}
