// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact_rational.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

// Does exact arithmetic on integers, on integers times a power of two, and on fractions of those,
// to measure how far a computed double lies from a true value. A finite double enters without
// rounding as a Dyadic, whose mantissa is a BigInt; a Rational holds two Dyadics, so division
// needs no rounding either. BigInt keeps sign and magnitude in 32-bit limbs, least significant
// first, and the comparisons rely on there being no zero limbs at the top. Rounding comes in with
// the toLongDouble conversions, which the ulp functions at the end use for scale and for the
// reported distance.
BigInt::BigInt(std::int64_t value)
{
    negative_ = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude 2^63 has
    // no positive int64.
    std::uint64_t magnitude =
        negative_ ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    while (magnitude != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(magnitude));
        magnitude >>= 32;
    }
}

// Restores the one form each number has: no zero limbs at the top, and zero as an empty,
// non-negative list. Without it compareMagnitude would misjudge by length, and a negative zero
// would order below zero.
void BigInt::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
    if (limbs_.empty())
        negative_ = false;
}

int BigInt::compareMagnitude(const Limbs &a, const Limbs &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

BigInt::Limbs BigInt::addMagnitude(const Limbs &a, const Limbs &b)
{
    // The extra limb takes the last carry; it is often zero, and the caller trims it.
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::uint64_t total = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        sum[i] = static_cast<std::uint32_t>(total);
        carry = total >> 32;
    }
    return sum;
}

// The first magnitude must not be the smaller one, or the last borrow would be lost. Limbs 0 - 1
// give -1, stored as 2^32 - 1 with a borrow of 1 from the next limb.
BigInt::Limbs BigInt::subtractMagnitude(const Limbs &larger, const Limbs &smaller)
{
    Limbs difference(larger.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < larger.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(larger[i]) - borrow -
                         (i < smaller.size() ? static_cast<std::int64_t>(smaller[i]) : 0);
        borrow = d < 0 ? 1 : 0;
        if (d < 0)
            d += std::int64_t{1} << 32;
        difference[i] = static_cast<std::uint32_t>(d);
    }
    return difference;
}

BigInt BigInt::operator+(const BigInt &other) const
{
    BigInt result;
    if (negative_ == other.negative_) {
        result.limbs_ = addMagnitude(limbs_, other.limbs_);
        result.negative_ = negative_;
    } else if (compareMagnitude(limbs_, other.limbs_) >= 0) {
        result.limbs_ = subtractMagnitude(limbs_, other.limbs_);
        result.negative_ = negative_;
    } else {
        result.limbs_ = subtractMagnitude(other.limbs_, limbs_);
        result.negative_ = other.negative_;
    }
    result.trim();
    return result;
}

BigInt BigInt::operator-() const
{
    BigInt result = *this;
    if (!result.limbs_.empty())
        result.negative_ = !negative_;
    return result;
}

BigInt BigInt::operator-(const BigInt &other) const
{
    return *this + (-other);
}

BigInt BigInt::operator*(const BigInt &other) const
{
    BigInt result;
    if (isZero() || other.isZero())
        return result;
    result.limbs_.assign(limbs_.size() + other.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
            // This cannot overflow: (2^32 - 1)^2 + 2 (2^32 - 1) is exactly 2^64 - 1.
            const std::uint64_t t = static_cast<std::uint64_t>(limbs_[i]) * other.limbs_[j] +
                                    result.limbs_[i + j] + carry;
            result.limbs_[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Earlier rows end one limb lower, so this limb is still zero and can be assigned rather
        // than added to.
        result.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    result.negative_ = negative_ != other.negative_;
    result.trim();
    return result;
}

BigInt BigInt::shiftedLeft(unsigned bits) const
{
    if (isZero())
        return *this;
    BigInt result;
    result.negative_ = negative_;
    result.limbs_.assign(bits / 32, 0);
    const unsigned shift = bits % 32;
    std::uint32_t carry = 0;
    for (std::uint32_t limb : limbs_) {
        // A shift of 0 is kept apart because shifting a 32-bit limb by 32 is undefined. Shifting 1
        // by 33 gives one zero limb, then the limb 2.
        result.limbs_.push_back(shift == 0 ? limb : (limb << shift) | carry);
        carry = shift == 0 ? 0 : limb >> (32 - shift);
    }
    result.limbs_.push_back(carry);
    result.trim();
    return result;
}

std::strong_ordering BigInt::operator<=>(const BigInt &other) const
{
    if (negative_ != other.negative_)
        return negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    const int magnitude = compareMagnitude(limbs_, other.limbs_);
    const int order = negative_ ? -magnitude : magnitude;
    return order < 0 ? std::strong_ordering::less
                     : (order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

long double BigInt::toLongDouble() const
{
    if (isZero())
        return 0;
    // The top three limbs hold at least 64 significant bits.
    long double value = 0;
    const std::size_t top = limbs_.size();
    const std::size_t from = top > 3 ? top - 3 : 0;
    // Limbs below the top three are dropped, and the ldexp afterwards restores their weight: with
    // five limbs, from is 2 and the scale 2^64.
    for (std::size_t i = top; i-- > from;)
        value = value * 4294967296.0L + limbs_[i];
    value = std::ldexp(value, static_cast<int>(32 * from));
    return negative_ ? -value : value;
}

Dyadic::Dyadic(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("not a finite double");
    int exponent = 0;
    // The fraction's magnitude is in [0.5, 1), or 0 for zero, so times 2^53 it is a whole number:
    // 1.0 gives 0.5 and exponent 1, stored as 2^52 with exponent -52.
    const double fraction = std::frexp(value, &exponent);
    const auto integer = static_cast<std::int64_t>(std::ldexp(fraction, 64 - 11));
    mantissa_ = BigInt(integer);
    exponent_ = exponent - (64 - 11);
}

Dyadic Dyadic::operator+(const Dyadic &other) const
{
    // The mantissa with the larger exponent is shifted left to the smaller one, so no bit is lost.
    // In the other case the operands swap, which recurses just once.
    if (exponent_ <= other.exponent_) {
        return Dyadic(mantissa_ + other.mantissa_.shiftedLeft(
                                      static_cast<unsigned>(other.exponent_ - exponent_)),
                      exponent_);
    }
    return other + *this;
}

Dyadic Dyadic::operator-() const
{
    return Dyadic(-mantissa_, exponent_);
}

Dyadic Dyadic::operator-(const Dyadic &other) const
{
    return *this + (-other);
}

Dyadic Dyadic::operator*(const Dyadic &other) const
{
    return Dyadic(mantissa_ * other.mantissa_, exponent_ + other.exponent_);
}

std::strong_ordering Dyadic::operator<=>(const Dyadic &other) const
{
    // Mantissas alone don't compare, since one value can have several forms, such as 1 * 2^0 and 2
    // * 2^-1; the sign of the exact difference decides.
    const Dyadic difference = *this - other;
    return difference.mantissa_ <=> BigInt(0);
}

long double Dyadic::toLongDouble() const
{
    return std::ldexp(mantissa_.toLongDouble(), exponent_);
}

Rational Rational::operator+(const Rational &o) const
{
    return Rational(numerator * o.denominator + o.numerator * denominator,
                    denominator * o.denominator);
}

Rational Rational::operator-(const Rational &o) const
{
    return Rational(numerator * o.denominator - o.numerator * denominator,
                    denominator * o.denominator);
}

Rational Rational::operator*(const Rational &o) const
{
    return Rational(numerator * o.numerator, denominator * o.denominator);
}

Rational Rational::operator/(const Rational &o) const
{
    // The divisor must not be zero, as its numerator goes into the denominator; a negative divisor
    // can make that product negative.
    return Rational(numerator * o.denominator, denominator * o.numerator);
}

long double Rational::toLongDouble() const
{
    return numerator.toLongDouble() / denominator.toLongDouble();
}

namespace
{

// The last place of the double nearest to the value, as an exact power of two.
double ulpOf(const Rational &exact)
{
    const auto approximate = static_cast<double>(exact.toLongDouble());
    const int exponent = std::ilogb(approximate);
    // A double has 52 bits after its leading one, so 1.5 gives 2^-52. The lower bound is -1021 -
    // 53 = -1074, the spacing of the subnormals.
    return std::ldexp(1.0, std::max(exponent - 52, std::numeric_limits<double>::min_exponent - 53));
}

} // namespace

// The result is signed, positive when the computed value is too large. The difference is formed
// exactly and rounded only afterwards, so close values don't cancel. An exact zero has no ulp to
// measure by, so anything but zero is infinitely far away.
long double ulpsApart(double computed, const Rational &exact)
{
    if (exact.isZero())
        return computed == 0 ? 0 : std::numeric_limits<long double>::infinity();
    const Rational difference = Rational(Dyadic(computed)) - exact;
    return difference.toLongDouble() / ulpOf(exact);
}

// Decides without a division, so no quotient is rounded. Magnitudes are taken on both sides
// because the denominator may be negative. For a nonzero exact value, a computed NaN or infinity
// throws from Dyadic's constructor instead of returning false.
bool withinUlps(double computed, const Rational &exact, double ulps)
{
    if (exact.isZero())
        return computed == 0;
    // |computed - n/d| <= ulps * ulp  <=>  |computed d - n| <= ulps * ulp * |d|
    const Dyadic gap = (Dyadic(computed) * exact.denominator - exact.numerator).magnitude();
    const Dyadic allowed = Dyadic(ulps * ulpOf(exact)) * exact.denominator.magnitude();
    return gap <= allowed;
}
