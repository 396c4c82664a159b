// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/geometry/orientation.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace
{

// Rounding to the 64-bit significand errs by at most this much, relative.
constexpr Extended kEpsilon = 0x1p-64;
// Shewchuk's bound for the error of the plain evaluation below ("Adaptive Precision
// Floating-Point Arithmetic and Fast Robust Geometric Predicates", 1997, ccwerrboundA).
constexpr Extended kFirstBound = (3 + 16 * kEpsilon) * kEpsilon;

// s + e == a + b exactly (Knuth's two-sum).
void twoSum(Extended a, Extended b, Extended &s, Extended &e)
{
    s = a + b;
    const Extended bVirtual = s - a;
    const Extended aVirtual = s - bVirtual;
    e = (a - aVirtual) + (b - bVirtual);
}

// high + low == a * b exactly (Dekker's product, splitting the 64-bit significand into two
// halves). The 80-bit exponent range holds every product of two doubles, so nothing
// overflows or underflows here.
void twoProduct(Extended a, Extended b, Extended &high, Extended &low)
{
    constexpr Extended kSplitter = Extended{0x1p32} + 1;
    const Extended ca = kSplitter * a;
    const Extended aHigh = ca - (ca - a);
    const Extended aLow = a - aHigh;
    const Extended cb = kSplitter * b;
    const Extended bHigh = cb - (cb - b);
    const Extended bLow = b - bHigh;
    high = a * b;
    low = ((aHigh * bHigh - high) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// The sign of the exact determinant: the six products of its expanded form, each split into
// two exact parts, summed into a non-overlapping expansion (Shewchuk's grow-expansion), whose
// largest non-zero component carries the sign of the whole.
int exactOrientation(const Corner &a, const Corner &b, const Corner &c)
{
    const std::array<std::array<Extended, 2>, 6> factors = {{
        {Extended{b.y}, Extended{c.z}},
        {-Extended{b.y}, Extended{a.z}},
        {-Extended{a.y}, Extended{c.z}},
        {-Extended{b.z}, Extended{c.y}},
        {Extended{a.y}, Extended{b.z}},
        {Extended{a.z}, Extended{c.y}},
    }};
    std::array<Extended, 12> expansion{};
    std::size_t length = 0;
    auto grow = [&](Extended term) {
        Extended q = term;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < length; ++i) {
            Extended h;
            twoSum(q, expansion[i], q, h);
            if (h != 0)
                expansion[kept++] = h;
        }
        if (q != 0)
            expansion[kept++] = q;
        length = kept;
    };
    for (const auto &f : factors) {
        Extended high;
        Extended low;
        twoProduct(f[0], f[1], high, low);
        grow(low);
        grow(high);
    }
    if (length == 0)
        return 0;
    return expansion[length - 1] > 0 ? 1 : -1;
}

} // namespace

int orientation(const Corner &a, const Corner &b, const Corner &c)
{
    const Extended left = (Extended{b.y} - a.y) * (Extended{c.z} - a.z);
    const Extended right = (Extended{b.z} - a.z) * (Extended{c.y} - a.y);
    const Extended det = left - right;
    // With the two products of opposite signs, or one of them zero, nothing cancels and the
    // rounded difference has the exact sign.
    Extended sum;
    if (left > 0) {
        if (right <= 0)
            return det > 0 ? 1 : (det < 0 ? -1 : 0);
        sum = left + right;
    } else if (left < 0) {
        if (right >= 0)
            return det > 0 ? 1 : (det < 0 ? -1 : 0);
        sum = -left - right;
    } else {
        return det > 0 ? 1 : (det < 0 ? -1 : 0);
    }
    const Extended bound = kFirstBound * sum;
    if (det > bound)
        return 1;
    if (-det > bound)
        return -1;
    return exactOrientation(a, b, c);
}

Extended orientationValue(const Corner &a, const Corner &b, const Corner &c)
{
    return (Extended{b.y} - a.y) * (Extended{c.z} - a.z) -
           (Extended{b.z} - a.z) * (Extended{c.y} - a.y);
}
