// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/real_text.h"

#include "base/exceptions.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{

// What the grammar check learns on its way through the text. While there are at most 19
// digits, `mantissa` holds them all and the value is mantissa * 10^exponent10.
struct ScannedNumber {
    bool negative = false;
    std::size_t numberStart = 0; // first character after the sign
    std::size_t pointAt = std::string_view::npos;
    std::size_t digits = 0;
    std::uint64_t mantissa = 0;
    long long exponent10 = 0;
};

constexpr std::size_t kMantissaDigits = 19;
// Beyond this the value is 0 or infinite anyway; the bound only keeps the sum from overflowing.
constexpr long long kExponentLimit = 100'000'000;

[[noreturn]] void reject(std::string_view text)
{
    throw EConvertError::NotAFloat(std::string(text));
}

// Digits from `i` on, appended to `mantissa`. Past 19 digits the mantissa wraps (unsigned, so
// well defined) and is no longer used.
std::size_t readDigits(std::string_view text, std::size_t &at, std::uint64_t &mantissa)
{
    // Locals, so that the loop runs in registers and not through the caller's struct.
    std::uint64_t m = mantissa;
    std::size_t i = at;
    while (i < text.size()) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9)
            break;
        m = m * 10 + digit;
        ++i;
    }
    mantissa = m;
    const std::size_t count = i - at;
    at = i;
    return count;
}

ScannedNumber scan(std::string_view text, char separator)
{
    ScannedNumber n;
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        n.negative = text[i] == '-';
        ++i;
    }
    n.numberStart = i;

    n.digits = readDigits(text, i, n.mantissa);
    std::size_t decimals = 0;
    if (i < end && (text[i] == '.' || text[i] == separator)) {
        n.pointAt = i++;
        decimals = readDigits(text, i, n.mantissa);
        n.digits += decimals;
    }
    if (n.digits == 0 && n.pointAt == std::string_view::npos)
        reject(text);

    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == end || text[i] < '0' || text[i] > '9')
            reject(text);
        for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
            if (exponent < kExponentLimit)
                exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        reject(text);
    n.exponent10 = exponent - static_cast<long long>(decimals);
    return n;
}

// Exact powers of ten: every one up to 1e22 is a double.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A mantissa and a power of ten that are both exact doubles give the correctly rounded value
// with one IEEE multiplication or division (Clinger's fast path). Most typed coordinates are
// of this kind, and this saves the general conversion.
bool convertExactly(const ScannedNumber &n, double &value)
{
    if (n.mantissa > (std::uint64_t{1} << 53))
        return false;
    if (n.exponent10 < -22 || n.exponent10 > 22)
        return false;
    const auto m = static_cast<double>(n.mantissa);
    if (n.exponent10 >= 0)
        value = m * kPowersOfTen[static_cast<std::size_t>(n.exponent10)];
    else
        value = m / kPowersOfTen[static_cast<std::size_t>(-n.exponent10)];
    return true;
}

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// The general case: the number without its sign, the decimal point written as '.', read by
// the library's correctly rounded conversion. The text has passed the grammar check. A list
// item (at most 255 characters) fits the local buffer, so no allocation is made for it.
double convertInGeneral(std::string_view text, const ScannedNumber &n)
{
    const std::string_view number = text.substr(n.numberStart);
    std::array<char, 256> local;
    std::string large;
    char *first = local.data();
    if (number.size() >= local.size()) {
        large.resize(number.size());
        first = large.data();
    }
    number.copy(first, number.size());
    first[number.size()] = '\0'; // strtod_l reads up to a terminator
    if (n.pointAt != std::string_view::npos)
        first[n.pointAt - n.numberStart] = '.';
    char *last = first + number.size();

    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; strtod gives the infinity on overflow and
        // the nearest subnormal or zero on underflow, as wanted.
        value = strtod_l(first, nullptr, cLocale());
    } else if (ec != std::errc() || ptr != last) {
        reject(text); // cannot happen after the grammar check; never return a wrong value
    }
    return value;
}

} // namespace

double parseReal(std::string_view text, char separator)
{
    const ScannedNumber n = scan(text, separator);
    double magnitude = 0;
    const bool mantissaExact = n.digits <= kMantissaDigits;
    if (!mantissaExact || (n.mantissa != 0 && !convertExactly(n, magnitude)))
        magnitude = convertInGeneral(text, n);
    return n.negative ? -magnitude : magnitude;
}

double parseFiniteReal(std::string_view text, char separator)
{
    const double value = parseReal(text, separator);
    if (std::isinf(value))
        reject(text);
    return value;
}
