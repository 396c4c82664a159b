// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/text/value_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace
{

std::string shortest(double value, std::chars_format format)
{
    std::array<char, 400> buffer; // the fixed form of the largest double has 309 digits
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string exactText(double value)
{
    // Without a format to_chars picks the shorter of the fixed and the exponent form.
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string readableText(double value, char separator)
{
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16);
    std::string text =
        shortest(value, fixed ? std::chars_format::fixed : std::chars_format::scientific);
    for (char &c : text) {
        if (c == '.')
            c = separator;
    }
    return text;
}

std::string pointText(const Corner &corner)
{
    return '(' + exactText(corner.y) + ", " + exactText(corner.z) + ')';
}
