// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/text/fixed_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

void appendByToChars(std::string &text, double value)
{
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 3);
    text.append(buffer.data(), result.ptr);
}

} // namespace

void appendFixed3(std::string &text, double value)
{
    // Below 2^53 / 1000 a thousand times the value is exact in a significand of 64 bits or more,
    // so that rounding that to an integer, a tie to even, rounds the decimal exactly as to_chars
    // does. Anything else, negative values and -0 too, takes to_chars' own path.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        if (!std::signbit(value) && value < 9e12) {
            const long double thousandfold = static_cast<long double>(value) * 1000;
            const long double whole = std::floor(thousandfold);
            const long double part = thousandfold - whole;
            auto n = static_cast<std::uint64_t>(whole);
            if (part > 0.5L || (part == 0.5L && n % 2 == 1))
                ++n;
            std::array<char, 24> digits;
            char *const end = digits.data() + digits.size();
            char *p = end;
            for (int i = 0; i < 3; ++i, n /= 10)
                *--p = static_cast<char>('0' + n % 10);
            *--p = '.';
            do {
                *--p = static_cast<char>('0' + n % 10);
                n /= 10;
            } while (n > 0);
            text.append(p, end);
            return;
        }
    }
    appendByToChars(text, value);
}
