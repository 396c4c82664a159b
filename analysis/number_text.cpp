// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace
{

constexpr int kFixedDigits = 18;
constexpr int kFixedDecimals = 18;
constexpr int kExponentDigits = 15;
constexpr std::size_t kMaxIntegerPart = 15; // characters before the point, '-' included

// The double nearest to 0.00001 lies above it, so "at most 0.00001" means below that double.
constexpr double kSmallestFixed = 1e-5;
// Below 0.1 the 18 decimals leave fewer than 18 significant digits.
constexpr double kDecimalsLimitBelow = 0.1;

using Buffer = std::array<char, 64>;

// `magnitude` correctly rounded to `precision` + 1 significant digits, as
// "d.ddd...e±xx"; the conversion works from the exact binary value, so one rounding only.
std::string_view scientific(Buffer &buffer, double magnitude, int precision)
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, precision);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

int exponentOf(std::string_view scientificText)
{
    const auto e = scientificText.find('e');
    int exponent = 0;
    const char *first = scientificText.data() + e + 1;
    if (*first == '+')
        ++first;
    std::from_chars(first, scientificText.data() + scientificText.size(), exponent);
    return exponent;
}

std::string exponentForm(bool negative, double magnitude, char separator)
{
    Buffer buffer;
    const std::string_view digits = scientific(buffer, magnitude, kExponentDigits - 1);
    const int exponent = exponentOf(digits);
    std::string text = negative ? "-" : "";
    text += digits.substr(0, 1);
    text += separator;
    text += digits.substr(2, kExponentDigits - 1);
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

void appendFraction(std::string &text, std::string_view fraction, char separator)
{
    const auto last = fraction.find_last_not_of('0');
    if (last == std::string_view::npos)
        return;
    text += separator;
    text += fraction.substr(0, last + 1);
}

} // namespace

std::string numberText(double value, char separator)
{
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    const bool negative = std::signbit(value);
    if (std::isinf(value))
        return negative ? "-INF" : "INF";
    const double magnitude = std::fabs(value);
    if (magnitude < kSmallestFixed)
        return exponentForm(negative, magnitude, separator);

    Buffer buffer;
    std::string text = negative ? "-" : "";
    if (magnitude < kDecimalsLimitBelow) {
        // The rounded value is at most 0.1, so its integer part is 0 whatever the carry.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::fixed, kFixedDecimals);
        const std::string_view fixed(buffer.data(),
                                     static_cast<std::size_t>(result.ptr - buffer.data()));
        text += '0';
        appendFraction(text, fixed.substr(2), separator);
        return text;
    }

    // The form is chosen on the rounded value: 999...9.9999 may carry into one more digit.
    const std::string_view rounded = scientific(buffer, magnitude, kFixedDigits - 1);
    const int exponent = exponentOf(rounded);
    const std::size_t integerDigits = exponent < 0 ? 1 : static_cast<std::size_t>(exponent) + 1;
    if (text.size() + integerDigits > kMaxIntegerPart)
        return exponentForm(negative, magnitude, separator);

    std::string digits;
    digits += rounded[0];
    digits += rounded.substr(2, kFixedDigits - 1);
    if (exponent < 0) {
        text += '0';
        appendFraction(text, digits, separator);
    } else {
        text += std::string_view(digits).substr(0, integerDigits);
        appendFraction(text, std::string_view(digits).substr(integerDigits), separator);
    }
    return text;
}
