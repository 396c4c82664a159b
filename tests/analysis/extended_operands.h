// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/soft_extended.h"

#include <cstdint>
#include <random>

// Random 80-bit operands for the differential tests, weighted towards the cases where an
// implementation goes wrong: significands with few bits (exact ties in sums and products), all
// ones (carries), denormals, the edges of the exponent range, values that came from doubles,
// zeros, infinities and NaNs. Only raw 64-bit draws of mt19937_64 are used, so that the sequence
// is the same on every machine and compiler.
class ExtendedOperands
{
public:
    static constexpr int kBias = SoftExtended::kBias;
    static constexpr int kTopField = 0x7FFE; // the largest finite exponent field

    explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

    std::uint64_t bits() { return random_(); }
    // A whole number in [low, high].
    int between(int low, int high)
    {
        return low + static_cast<int>(bits() % static_cast<std::uint64_t>(high - low + 1));
    }

    SoftExtended any()
    {
        const std::uint64_t kind = bits() % 16;
        if (kind == 0)
            return special();
        if (kind <= 2)
            return denormal();
        if (kind == 3)
            return withField(between(1, 80));
        if (kind == 4)
            return withField(between(kTopField - 80, kTopField));
        if (kind <= 6)
            return fromDouble();
        if (kind <= 10)
            return withField(between(kBias - 100, kBias + 100));
        return withField(between(1, kTopField));
    }

    // A partner for `a` whose exponent field lies near `field` (clamped to the finite range), or
    // one that cancels with `a` down to its last bits.
    SoftExtended near(SoftExtended a, int field)
    {
        if (bits() % 8 == 0 && a.isFinite() && !a.isZero()) {
            const std::uint64_t s = a.significand() ^ (bits() & 0xFF);
            const bool denormal = (a.signExponent() & SoftExtended::kExponentMask) == 0;
            return SoftExtended::fromBits(a.signExponent() ^ signBit(),
                                          denormal ? s & ~SoftExtended::kIntegerBit
                                                   : s | SoftExtended::kIntegerBit);
        }
        if (field < 1)
            return bits() % 2 == 0 ? denormal() : withField(1);
        if (field > kTopField)
            return withField(kTopField);
        return withField(field);
    }

    // The exponent field of a finite value, the field of 1 for denormals.
    static int fieldOf(SoftExtended a)
    {
        const int field = a.signExponent() & SoftExtended::kExponentMask;
        return field == 0 ? 1 : field;
    }

    double anyDouble()
    {
        if (bits() % 4 == 0)
            return static_cast<double>(any());
        return std::bit_cast<double>(bits());
    }

private:
    std::uint16_t signBit() { return bits() % 2 == 0 ? 0 : SoftExtended::kSignBit; }

    std::uint64_t significand()
    {
        switch (bits() % 6) {
        case 0:
            return ~std::uint64_t{0};
        case 1:
            return SoftExtended::kIntegerBit;
        case 2:
        case 3: {
            // A short significand: the low bits zero, a random number of them.
            const int zeros = between(0, 63);
            return (bits() | SoftExtended::kIntegerBit) >> zeros << zeros;
        }
        default:
            return bits() | SoftExtended::kIntegerBit;
        }
    }

    // Each draw in a statement of its own: the order in which a call's arguments are evaluated
    // differs between compilers, and with it the sequence.
    SoftExtended withField(int field)
    {
        const std::uint16_t sign = signBit();
        const std::uint64_t s = significand();
        return SoftExtended::fromBits(static_cast<std::uint16_t>(sign | field), s);
    }

    SoftExtended denormal()
    {
        const std::uint64_t full = significand();
        const std::uint64_t s = full >> between(1, 63);
        const std::uint16_t sign = signBit();
        return SoftExtended::fromBits(sign, s == 0 ? 1 : s);
    }

    SoftExtended fromDouble()
    {
        double d = std::bit_cast<double>(bits());
        if (bits() % 2 == 0) // a short double significand: a coordinate like 12.5
            d = std::bit_cast<double>(std::bit_cast<std::uint64_t>(d) >> 40 << 40);
        return d;
    }

    SoftExtended special()
    {
        const std::uint16_t sign = signBit();
        const auto top = static_cast<std::uint16_t>(sign | SoftExtended::kExponentMask);
        const std::uint64_t payload = bits() >> 2;
        switch (bits() % 5) {
        case 0:
            return SoftExtended::fromBits(sign, 0);
        case 1:
            return SoftExtended::fromBits(top, SoftExtended::kIntegerBit);
        case 2:
            return SoftExtended::fromBits(0xFFFF, 0xC000000000000000u); // the default NaN
        case 3:                                                         // quiet
            return SoftExtended::fromBits(top, SoftExtended::kIntegerBit | SoftExtended::kQuietBit |
                                                   payload);
        default: // signalling, never with an empty payload (that is the infinity)
            return SoftExtended::fromBits(top, SoftExtended::kIntegerBit | (payload | 1));
        }
    }

    std::mt19937_64 random_;
};
