// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exact arithmetic for checking the section values: every double is m 2^e with an integer m,
// so sums and products of coordinates are exact as big integers times a power of two
// (Dyadic), and the centroid and the centroidal moments are quotients of two such (Rational).

#include <compare>
#include <cstdint>
#include <vector>

class BigInt
{
public:
    BigInt() = default;
    explicit BigInt(std::int64_t value);

    BigInt operator+(const BigInt &other) const;
    BigInt operator-(const BigInt &other) const;
    BigInt operator*(const BigInt &other) const;
    BigInt operator-() const;
    BigInt shiftedLeft(unsigned bits) const;
    std::strong_ordering operator<=>(const BigInt &other) const;
    bool operator==(const BigInt &other) const = default;

    bool isZero() const { return limbs_.empty(); }
    bool isNegative() const { return negative_; }
    // The value to within 2^-63, relative.
    long double toLongDouble() const;

private:
    using Limbs = std::vector<std::uint32_t>; // least significant first, no leading zeros
    static int compareMagnitude(const Limbs &a, const Limbs &b);
    static Limbs addMagnitude(const Limbs &a, const Limbs &b);
    static Limbs subtractMagnitude(const Limbs &larger, const Limbs &smaller);
    void trim();

    Limbs limbs_;
    bool negative_ = false;
};

// mantissa * 2^exponent, exactly.
class Dyadic
{
public:
    Dyadic() = default;
    explicit Dyadic(double value);
    Dyadic(std::int64_t integer, int exponent) : mantissa_(integer), exponent_(exponent) {}

    Dyadic operator+(const Dyadic &other) const;
    Dyadic operator-(const Dyadic &other) const;
    Dyadic operator*(const Dyadic &other) const;
    Dyadic operator-() const;
    std::strong_ordering operator<=>(const Dyadic &other) const;
    bool operator==(const Dyadic &other) const { return (*this <=> other) == 0; }

    bool isZero() const { return mantissa_.isZero(); }
    bool isNegative() const { return mantissa_.isNegative(); }
    Dyadic magnitude() const { return isNegative() ? -*this : *this; }
    long double toLongDouble() const;

private:
    Dyadic(BigInt mantissa, int exponent) : mantissa_(std::move(mantissa)), exponent_(exponent) {}
    BigInt mantissa_;
    int exponent_ = 0;
};

// numerator / denominator, the denominator not zero (its sign is carried along).
struct Rational {
    Dyadic numerator;
    Dyadic denominator{1.0};

    Rational() = default;
    Rational(Dyadic n) : numerator(std::move(n)) {}
    Rational(Dyadic n, Dyadic d) : numerator(std::move(n)), denominator(std::move(d)) {}

    Rational operator+(const Rational &o) const;
    Rational operator-(const Rational &o) const;
    Rational operator*(const Rational &o) const;
    Rational operator/(const Rational &o) const;
    bool isZero() const { return numerator.isZero(); }
    // Within 3 units of the 64-bit last place.
    long double toLongDouble() const;
};

// How far `computed` lies from `exact`, in units of the last place of the double nearest to
// `exact` (2^(e-52) for exact in [2^e, 2^(e+1))); an exact 0 must be met exactly.
bool withinUlps(double computed, const Rational &exact, double ulps);
long double ulpsApart(double computed, const Rational &exact);
