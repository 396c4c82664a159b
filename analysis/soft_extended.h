// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

// The x87 80-bit extended format in integer arithmetic, for machines whose long double is
// something else: a sign bit, a 15-bit exponent biased by 16383 and a 64-bit significand with
// an explicit integer bit. +, -, * and / are rounded to nearest, ties to even, at 64 bits, with
// gradual underflow into denormals and overflow to an infinity, as the x87 unit does in its
// extended precision mode (the default on Linux); every result is bit for bit the one the x87
// unit gives for the same operands, NaNs included:
// - an invalid operation (inf - inf, 0 * inf, 0 / 0, inf / inf, the square root of a negative
//   number) gives the default NaN, negative with significand 0xC000000000000000;
// - a NaN operand is passed on quiet; of a quiet and a signalling NaN the quiet one, of two of
//   a kind the one with the larger significand, of two with the same significand the positive
//   one.
// Values are always canonical: a normal number has its integer bit set, a denormal has exponent
// field 0. The operations take no other encodings (unnormals, pseudo-denormals), and none is
// made.
class SoftExtended
{
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    constexpr SoftExtended() = default;
    // Every double is exact in 80 bits; a signalling NaN arrives quiet, as the x87 load makes it.
    constexpr SoftExtended(double value);
    template <std::integral I> constexpr SoftExtended(I value);
    // A long double (a constant written with L) through two doubles: exact where long double
    // is the x87 format, the nearest 80-bit value where it is IEEE quad (but within 2^-107 of
    // a tie, which no constant of the program is).
    constexpr SoftExtended(long double value);

    // The sign and exponent field (bit 15 the sign) and the significand, as the x87 unit stores
    // them in memory.
    static constexpr SoftExtended fromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        SoftExtended v;
        v.signExponent_ = signExponent;
        v.significand_ = significand;
        return v;
    }
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    // Rounded to nearest, ties to even, into double's range with its denormals; a NaN keeps its
    // sign and the top 51 bits of its payload, and is quiet.
    [[gnu::always_inline]] explicit constexpr operator double() const
    {
        const int doubleField = exponentField() - kBias + 1023;
        if (unsigned(doubleField - 1) < 0x7FEu) [[likely]] {
            // A normal double unless the rounding carries into the infinity, which the addition
            // of the carried significand to the exponent field gives by itself.
            const std::uint64_t sign = isNegative() ? std::uint64_t{1} << 63 : 0;
            const std::uint64_t kept = significand_ >> 11;
            const std::uint64_t rest = significand_ & 0x7FF;
            const std::uint64_t up = (rest + (kept & 1) + 0x3FF) >> 11; // nearest, ties to even
            return std::bit_cast<double>(sign |
                                         ((std::uint64_t(doubleField - 1) << 52) + kept + up));
        }
        return toDoubleInGeneral();
    }

    // Truncated toward zero. A NaN or a value outside I gives I's smallest value, the x87
    // "integer indefinite", instead of undefined behaviour.
    template <std::signed_integral I> explicit constexpr operator I() const
    {
        return static_cast<I>(truncated(std::numeric_limits<I>::digits));
    }

    constexpr bool isNaN() const
    {
        return exponentField() == kExponentMask && (significand_ << 1) != 0;
    }
    constexpr bool isInfinite() const
    {
        return exponentField() == kExponentMask && (significand_ << 1) == 0;
    }
    constexpr bool isFinite() const { return exponentField() != kExponentMask; }
    constexpr bool isNegative() const { return (signExponent_ & kSignBit) != 0; }
    constexpr bool isZero() const { return exponentField() == 0 && significand_ == 0; }

    constexpr SoftExtended operator-() const
    {
        return fromBits(static_cast<std::uint16_t>(signExponent_ ^ kSignBit), significand_);
    }
    constexpr SoftExtended operator+() const { return *this; }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b)
    {
        return sum(a, b, false);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b)
    {
        return sum(a, b, true);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
    {
        return product(a, b);
    }
    // Inline, so that a constant divisor's reciprocal is worked out at compile time.
    [[gnu::always_inline]] friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b)
    {
        return quotient(a, b);
    }
    constexpr SoftExtended &operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended &operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended &operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended &operator/=(SoftExtended b) { return *this = *this / b; }
    constexpr SoftExtended &operator++() { return *this += 1; }
    constexpr SoftExtended &operator--() { return *this -= 1; }

    // IEEE comparisons: a NaN is unordered with everything, itself included; -0 == +0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b)
    {
        if (a.isNaN() || b.isNaN())
            return false;
        return (a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_) ||
               (a.isZero() && b.isZero());
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
    {
        if (a.isNaN() || b.isNaN())
            return std::partial_ordering::unordered;
        const auto ka = a.orderKey();
        const auto kb = b.orderKey();
        if (ka < kb)
            return std::partial_ordering::less;
        if (ka > kb)
            return std::partial_ordering::greater;
        return std::partial_ordering::equivalent;
    }

    // The library functions that the program uses on its intermediates, each bit for bit the
    // x87 one: fabs, copysign, round (halves away from zero), fmod (the exact remainder with
    // x's sign) and sqrt (correctly rounded).
    constexpr SoftExtended magnitude() const
    {
        return fromBits(static_cast<std::uint16_t>(signExponent_ & ~kSignBit), significand_);
    }
    constexpr SoftExtended withSignOf(SoftExtended sign) const
    {
        return fromBits(static_cast<std::uint16_t>((signExponent_ & ~kSignBit) |
                                                   (sign.signExponent_ & kSignBit)),
                        significand_);
    }
    constexpr SoftExtended roundedHalfAway() const;
    static SoftExtended fmod(SoftExtended x, SoftExtended y);
    static SoftExtended sqrt(SoftExtended x);

    // x * 2^power, rounded like a multiplication.
    static constexpr SoftExtended scaled(SoftExtended x, int power)
    {
        if (!x.isFinite() || x.isZero())
            return x.isNaN() ? quiet(x) : x;
        const Unpacked u = x.unpacked();
        return rounded(u.negative, u.exponent + power, Wide{u.significand} << 64);
    }

private:
    using Wide = unsigned __int128;

    // The unpacked form of a finite non-zero value: significand * 2^(exponent - kBias - 63),
    // the significand's top bit set. Denormals come out with an exponent below 1.
    struct Unpacked {
        bool negative;
        int exponent;
        std::uint64_t significand;
    };

    [[gnu::noinline]] constexpr double toDoubleInGeneral() const
    {
        const std::uint64_t sign = isNegative() ? std::uint64_t{1} << 63 : 0;
        constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
        if (isNaN()) {
            const std::uint64_t payload = (significand_ >> 11) & ((std::uint64_t{1} << 52) - 1);
            return std::bit_cast<double>(sign | kDoubleInfinity | (std::uint64_t{1} << 51) |
                                         payload);
        }
        if (isInfinite())
            return std::bit_cast<double>(sign | kDoubleInfinity);
        if (isZero())
            return std::bit_cast<double>(sign);
        const Unpacked u = unpacked();
        const int exponent = u.exponent - kBias + 1023;
        if (exponent >= 0x7FF)
            return std::bit_cast<double>(sign | kDoubleInfinity);
        // The last `dropped` bits go; a carry out of the significand raises the exponent field
        // through the addition below, up to the infinity.
        const int dropped = exponent >= 1 ? 11 : 12 - exponent;
        std::uint64_t kept = 0;
        if (dropped < 64) {
            kept = u.significand >> dropped;
            const std::uint64_t rest = u.significand & ((std::uint64_t{1} << dropped) - 1);
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            if (rest > half || (rest == half && (kept & 1) != 0))
                ++kept;
        } else if (dropped == 64 && u.significand > kIntegerBit) {
            kept = 1;
        }
        const std::uint64_t field = exponent >= 1 ? std::uint64_t(exponent - 1) << 52 : 0;
        return std::bit_cast<double>(sign | (field + kept));
    }

    constexpr int exponentField() const { return signExponent_ & kExponentMask; }

    constexpr Unpacked unpacked() const
    {
        int exponent = exponentField();
        std::uint64_t significand = significand_;
        if (exponent == 0) {
            const int shift = std::countl_zero(significand);
            significand <<= shift;
            exponent = 1 - shift;
        }
        return {isNegative(), exponent, significand};
    }

    // Integers ordered like the values: the magnitude's bits, negated for a negative value.
    constexpr __int128 orderKey() const
    {
        if (isZero())
            return 0;
        const auto magnitude = static_cast<__int128>(
            (Wide{static_cast<std::uint16_t>(exponentField())} << 64) | significand_);
        return isNegative() ? -magnitude : magnitude;
    }

    static constexpr std::uint16_t signField(bool negative) { return negative ? kSignBit : 0; }
    static constexpr SoftExtended zero(bool negative) { return fromBits(signField(negative), 0); }
    static constexpr SoftExtended infinity(bool negative)
    {
        return fromBits(static_cast<std::uint16_t>(signField(negative) | kExponentMask),
                        kIntegerBit);
    }
    static constexpr SoftExtended defaultNaN() { return fromBits(0xFFFF, 0xC000000000000000u); }

    static constexpr SoftExtended quiet(SoftExtended nan)
    {
        return fromBits(nan.signExponent_, nan.significand_ | kQuietBit);
    }
    static constexpr SoftExtended propagatedNaN(SoftExtended a, SoftExtended b)
    {
        if (!b.isNaN())
            return quiet(a);
        if (!a.isNaN())
            return quiet(b);
        const bool aQuiet = (a.significand_ & kQuietBit) != 0;
        const bool bQuiet = (b.significand_ & kQuietBit) != 0;
        if (aQuiet != bQuiet)
            return aQuiet ? a : quiet(b);
        if (a.significand_ != b.significand_)
            return quiet(a.significand_ > b.significand_ ? a : b);
        return quiet(a.isNegative() ? b : a);
    }

    static constexpr int leadingZeros(Wide x)
    {
        const auto high = static_cast<std::uint64_t>(x >> 64);
        return high != 0 ? std::countl_zero(high)
                         : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
    }

    // x >> shift with every bit shifted out folded into the lowest bit.
    static constexpr Wide shiftRightSticky(Wide x, int shift)
    {
        if (shift <= 0)
            return x;
        if (shift >= 128)
            return x != 0 ? 1 : 0;
        return (x >> shift) | ((x << (128 - shift)) != 0 ? 1 : 0);
    }

    // The value significand * 2^(exponent - kBias - 127), the significand's top bit set and any
    // lower bits already lost folded into its lowest bit, rounded into the format.
    static constexpr SoftExtended rounded(bool negative, int exponent, Wide significand)
    {
        if (exponent <= 0) {
            // Denormalised first, then rounded once at the denormal's last place.
            significand = shiftRightSticky(significand, 1 - exponent);
            exponent = 0;
        }
        auto high = static_cast<std::uint64_t>(significand >> 64);
        const auto low = static_cast<std::uint64_t>(significand);
        if (low > kIntegerBit || (low == kIntegerBit && (high & 1) != 0)) {
            ++high;
            if (high == 0) {
                high = kIntegerBit;
                ++exponent;
            }
        }
        if (exponent == 0 && (high & kIntegerBit) != 0)
            exponent = 1; // a denormal rounded up to the smallest normal number
        if (exponent >= kExponentMask)
            return infinity(negative);
        return fromBits(static_cast<std::uint16_t>(signField(negative) | exponent), high);
    }

    static constexpr SoftExtended fromDouble(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (unsigned(exponent - 1) < 0x7FEu)
            return fromBits(
                static_cast<std::uint16_t>(signField(negative) | (exponent - 1023 + kBias)),
                kIntegerBit | (fraction << 11));
        if (exponent == 0x7FF) {
            if (fraction == 0)
                return infinity(negative);
            return fromBits(static_cast<std::uint16_t>(signField(negative) | kExponentMask),
                            kIntegerBit | kQuietBit | (fraction << 11));
        }
        if (exponent == 0) {
            if (fraction == 0)
                return zero(negative);
            const int shift = std::countl_zero(fraction);
            return fromBits(
                static_cast<std::uint16_t>(signField(negative) | (kBias - 1011 - shift)),
                fraction << shift);
        }
        return fromBits(static_cast<std::uint16_t>(signField(negative) | (exponent - 1023 + kBias)),
                        kIntegerBit | (fraction << 11));
    }

    template <std::integral I> static constexpr SoftExtended fromInteger(I value)
    {
        if (value == 0)
            return zero(false);
        const bool negative = value < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        if (negative)
            magnitude = 0 - magnitude;
        const int shift = std::countl_zero(magnitude);
        return fromBits(static_cast<std::uint16_t>(signField(negative) | (kBias + 63 - shift)),
                        magnitude << shift);
    }

    // The magnitude truncated toward zero as a signed integer of `digits` value bits, or that
    // type's smallest value when it does not fit.
    constexpr std::int64_t truncated(int digits) const
    {
        const std::int64_t indefinite = -(std::int64_t{1} << (digits - 1)) * 2;
        if (!isFinite())
            return indefinite;
        if (isZero())
            return 0;
        const Unpacked u = unpacked();
        const int power = u.exponent - kBias; // of the top significand bit
        if (power < 0)
            return 0;
        if (power >= digits)
            return indefinite; // the smallest value itself included, which is the same

        const std::uint64_t whole = u.significand >> (63 - power);
        return u.negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
    }

    // The common case first, inline: both operands normal and the result too. Everything else
    // (zeros, denormals, infinities, NaNs, underflow) goes the general way below.
    static constexpr bool isNormalField(int field) { return unsigned(field - 1) < 0x7FFEu; }

    // A normal result before rounding: significand * 2^(field - kBias - 127), the top bit set,
    // lost bits folded into the lowest. Overflow after the rounding gives the infinity. (The
    // fast paths avoid branches on the data where they can: the signs, the order of the
    // operands and the rounding direction change from one operation to the next.)
    static constexpr SoftExtended roundedNormal(bool negative, int field, Wide significand)
    {
        auto high = static_cast<std::uint64_t>(significand >> 64);
        const auto low = static_cast<std::uint64_t>(significand);
        high += (low > kIntegerBit) | ((low == kIntegerBit) & high);
        if (high == 0) [[unlikely]] {
            high = kIntegerBit;
            ++field;
        }
        if (field >= kExponentMask) [[unlikely]]
            return infinity(negative);
        return fromBits(static_cast<std::uint16_t>(signField(negative) | field), high);
    }

    [[gnu::always_inline]] static constexpr SoftExtended sum(SoftExtended a, SoftExtended b,
                                                             bool subtract)
    {
        int fa = a.exponentField();
        int fb = b.exponentField();
        if (!isNormalField(fa) || !isNormalField(fb)) [[unlikely]]
            return add(a, b, subtract);
        bool na = a.isNegative();
        bool nb = b.isNegative() != subtract;
        std::uint64_t ma = a.significand_;
        std::uint64_t mb = b.significand_;
        const bool swap = fa < fb || (fa == fb && ma < mb);
        const int f1 = swap ? fb : fa;
        const int f2 = swap ? fa : fb;
        const std::uint64_t m1 = swap ? mb : ma;
        const std::uint64_t m2 = swap ? ma : mb;
        const bool n1 = swap ? nb : na;
        const int distance = f1 - f2;
        // Beyond 65 places the smaller operand is below a quarter of the larger one's last
        // place (of the last place below it, for a power of two) and changes nothing.
        if (distance > 65) [[unlikely]]
            return fromBits(static_cast<std::uint16_t>(signField(n1) | f1), m1);
        if (na == nb) {
            // The smaller aligned under the larger as a word of whole bits and a word of the
            // bits below the larger one's last place (exact up to 64 places, the one bit lost
            // at 65 folded in). A carry out moves everything one place down.
            Wide aligned = (Wide{m2} << 64) >> std::min(distance, 64);
            if (distance == 65)
                aligned = (aligned >> 1) | (aligned & 1);
            const auto shifted = static_cast<std::uint64_t>(aligned >> 64);
            const auto below = static_cast<std::uint64_t>(aligned);
            const std::uint64_t whole = m1 + shifted;
            const bool carry = whole < m1;
            const std::uint64_t significand = carry ? kIntegerBit | (whole >> 1) : whole;
            const std::uint64_t rest = carry ? (whole << 63) | (below >> 1) | (below & 1) : below;
            return roundedNormal(n1, f1 + carry, (Wide{significand} << 64) | rest);
        }
        // The larger at bit 126, the smaller shifted below it: exact up to 63 places, its lost
        // bits folded in beyond.
        const Wide large = Wide{m1} << 63;
        Wide small = 0;
        if (distance <= 63) [[likely]]
            small = Wide{m2} << (63 - distance);
        else
            small =
                (m2 >> (distance - 63)) | ((m2 & ((std::uint64_t{1} << (distance - 63)) - 1)) != 0);
        const Wide total = large - small;
        if (total == 0) [[unlikely]]
            return zero(false);
        const int shift = leadingZeros(total);
        const int field = f1 + 1 - shift;
        if (field < 1) [[unlikely]]
            return rounded(n1, field, total << shift);
        return roundedNormal(n1, field, total << shift);
    }

    [[gnu::always_inline]] static constexpr SoftExtended product(SoftExtended a, SoftExtended b)
    {
        const int fa = a.exponentField();
        const int fb = b.exponentField();
        if (!isNormalField(fa) || !isNormalField(fb)) [[unlikely]]
            return multiply(a, b);
        const bool negative = a.isNegative() != b.isNegative();
        const Wide p = Wide{a.significand_} * b.significand_;
        const int low = 1 - static_cast<int>(p >> 127); // 1 when the top bit is bit 126
        const int field = fa + fb - kBias + 1 - low;
        if (field < 1) [[unlikely]]
            return rounded(negative, field, p << low);
        return roundedNormal(negative, field, p << low);
    }

    // floor((2^128 - 1) / d) - 2^64 for a normalised d: the reciprocal that turns a division by
    // d into multiplications. For a constant divisor (the program's / 6) the compiler works it
    // out once.
    static constexpr std::uint64_t reciprocal(std::uint64_t d)
    {
        return static_cast<std::uint64_t>(((Wide{~d} << 64) | ~std::uint64_t{0}) / d);
    }

    // (high * 2^64) / d and its remainder for high < d, from d's reciprocal v (Moeller and
    // Granlund, "Improved division by invariant integers", 2011, algorithm 4).
    static constexpr void divideByReciprocal(std::uint64_t high, std::uint64_t d, std::uint64_t v,
                                             std::uint64_t &quotient, std::uint64_t &remainder)
    {
        const Wide estimate = Wide{v} * high + (Wide{high} << 64);
        std::uint64_t q = static_cast<std::uint64_t>(estimate >> 64) + 1;
        const auto low = static_cast<std::uint64_t>(estimate);
        std::uint64_t r = 0 - q * d;
        const std::uint64_t over = 0 - static_cast<std::uint64_t>(r > low);
        q += over; // minus one where the estimate was one too large
        r += over & d;
        if (r >= d) [[unlikely]] {
            ++q;
            r -= d;
        }
        quotient = q;
        remainder = r;
    }

    [[gnu::always_inline]] static constexpr SoftExtended quotient(SoftExtended a, SoftExtended b)
    {
        const int fa = a.exponentField();
        const int fb = b.exponentField();
        if (!isNormalField(fa) || !isNormalField(fb)) [[unlikely]]
            return divide(a, b);
        const bool negative = a.isNegative() != b.isNegative();
        const std::uint64_t ma = a.significand_;
        const std::uint64_t mb = b.significand_;
        // 65 quotient bits when ma >= mb: the last one is the rounding bit, the remainder the
        // rest. 64 bits otherwise: the rounding bit is whether twice the remainder reaches mb.
        // (The leading 1 of a 65-bit quotient is taken off first, so that the division's
        // quotient always fits 64 bits: one hardware division where there is one.)
        const bool long65 = ma >= mb;
        std::uint64_t q = 0;
        std::uint64_t remainder = 0;
        divideByReciprocal(long65 ? ma - mb : ma, mb, reciprocal(mb), q, remainder);
        const bool twiceReaches = remainder >= mb - remainder;
        std::uint64_t significand = long65 ? kIntegerBit | (q >> 1) : q;
        const bool half = long65 ? (q & 1) != 0 : twiceReaches;
        const bool rest = long65 || !twiceReaches ? remainder != 0 : remainder != mb - remainder;
        int field = fa - fb + kBias - (long65 ? 0 : 1);
        if (!isNormalField(field)) [[unlikely]]
            return divide(a, b);
        significand += half & (rest | (significand & 1));
        if (significand == 0) [[unlikely]] {
            significand = kIntegerBit;
            ++field;
        }
        if (field >= kExponentMask) [[unlikely]]
            return infinity(negative);
        return fromBits(static_cast<std::uint16_t>(signField(negative) | field), significand);
    }

    [[gnu::noinline]] static constexpr SoftExtended add(SoftExtended a, SoftExtended b,
                                                        bool subtract)
    {
        if (a.isNaN() || b.isNaN())
            return propagatedNaN(a, b); // a NaN keeps its sign through a subtraction
        if (subtract)
            b = -b;
        if (a.isInfinite()) {
            if (b.isInfinite() && a.isNegative() != b.isNegative())
                return defaultNaN();
            return a;
        }
        if (b.isInfinite())
            return b;
        if (a.isZero()) {
            if (b.isZero())
                return zero(a.isNegative() && b.isNegative());
            return b;
        }
        if (b.isZero())
            return a;

        Unpacked x = a.unpacked();
        Unpacked y = b.unpacked();
        if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
            std::swap(x, y);
        // Two bits above for the carry, 62 below for the rounding.
        const Wide large = Wide{x.significand} << 62;
        const Wide small = shiftRightSticky(Wide{y.significand} << 62, x.exponent - y.exponent);
        Wide sum = 0;
        if (x.negative == y.negative) {
            sum = large + small;
        } else {
            sum = large - small;
            if (sum == 0)
                return zero(false);
        }
        const int shift = leadingZeros(sum);
        return rounded(x.negative, x.exponent + 2 - shift, sum << shift);
    }

    [[gnu::noinline]] static constexpr SoftExtended multiply(SoftExtended a, SoftExtended b)
    {
        if (a.isNaN() || b.isNaN())
            return propagatedNaN(a, b);
        const bool negative = a.isNegative() != b.isNegative();
        if (a.isInfinite() || b.isInfinite()) {
            if (a.isZero() || b.isZero())
                return defaultNaN();
            return infinity(negative);
        }
        if (a.isZero() || b.isZero())
            return zero(negative);
        const Unpacked x = a.unpacked();
        const Unpacked y = b.unpacked();
        Wide product = Wide{x.significand} * y.significand;
        int exponent = x.exponent + y.exponent - kBias + 1;
        if ((product >> 127) == 0) {
            product <<= 1;
            --exponent;
        }
        return rounded(negative, exponent, product);
    }

    [[gnu::noinline]] static constexpr SoftExtended divide(SoftExtended a, SoftExtended b)
    {
        if (a.isNaN() || b.isNaN())
            return propagatedNaN(a, b);
        const bool negative = a.isNegative() != b.isNegative();
        if (a.isInfinite()) {
            if (b.isInfinite())
                return defaultNaN();
            return infinity(negative);
        }
        if (b.isInfinite())
            return zero(negative);
        if (b.isZero()) {
            if (a.isZero())
                return defaultNaN();
            return infinity(negative);
        }
        if (a.isZero())
            return zero(negative);
        const Unpacked x = a.unpacked();
        const Unpacked y = b.unpacked();
        // 64 or 65 quotient bits, two more from the remainder, and whether anything is left.
        const Wide dividend = Wide{x.significand} << 64;
        Wide quotient = dividend / y.significand;
        Wide remainder = dividend % y.significand;
        for (int bit = 0; bit < 2; ++bit) {
            remainder <<= 1;
            quotient <<= 1;
            if (remainder >= y.significand) {
                remainder -= y.significand;
                quotient |= 1;
            }
        }
        if (remainder != 0)
            quotient |= 1;
        // quotient / 2^66 is the significands' quotient, in (1/2, 2).
        const int shift = std::countl_zero(static_cast<std::uint64_t>(quotient >> 64));
        return rounded(negative, x.exponent - y.exponent + kBias + 61 - shift, quotient << shift);
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr SoftExtended SoftExtended::roundedHalfAway() const
{
    if (!isFinite())
        return isNaN() ? quiet(*this) : *this;
    if (isZero())
        return *this;
    const Unpacked u = unpacked();
    const int power = u.exponent - kBias;
    if (power >= 63)
        return *this;
    if (power < -1)
        return zero(u.negative);
    const int fractionBits = 63 - power;
    Wide sum = Wide{u.significand} + (Wide{1} << (fractionBits - 1));
    sum &= ~((Wide{1} << fractionBits) - 1);
    int exponent = u.exponent;
    if ((sum >> 64) != 0) {
        sum >>= 1;
        ++exponent;
    }
    return fromBits(static_cast<std::uint16_t>(signField(u.negative) | exponent),
                    static_cast<std::uint64_t>(sum));
}

// Out of the class, so that the conversions they call are complete where a constant is made.
constexpr SoftExtended::SoftExtended(double value) : SoftExtended(fromDouble(value)) {}

constexpr SoftExtended::SoftExtended(long double value)
    : SoftExtended(fromDouble(static_cast<double>(value)) +
                   fromDouble(static_cast<double>(
                       value - static_cast<long double>(static_cast<double>(value)))))
{
}

template <std::integral I>
constexpr SoftExtended::SoftExtended(I value) : SoftExtended(fromInteger(value))
{
}
