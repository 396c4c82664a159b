// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary 64-bit patterns as reals. Each text must have the shape of its form, the two
// separators must give the same text up to the separator, and reading the text back must give
// the value rounded to the digits the form keeps, as the C library's own exact printf and
// strtod give it.
#include "analysis/number_text.h"
#include "analysis/real_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace
{

[[noreturn]] void fail(const char *what, double value, const std::string &text)
{
    std::fprintf(stderr, "%s: value %a, text \"%s\"\n", what, value, text.c_str());
    std::abort();
}

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// The magnitude rounded by printf to `digits` significant digits or, when `fixed`, to that
// many decimals, and read back.
double roundedByPrintf(double magnitude, int digits, bool fixed)
{
    const locale_t previous = uselocale(cLocale());
    char buffer[512];
    if (fixed)
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, magnitude);
    else
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, magnitude);
    uselocale(previous);
    return strtod_l(buffer, nullptr, cLocale());
}

bool allDigits(const std::string &s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void checkExponentForm(double value, const std::string &body)
{
    // d.ddddddddddddddE±x: one non-zero digit, 14 more, an exponent without leading zeros.
    if (body.size() < 19 || body[0] < '1' || body[0] > '9' || body[1] != '.' ||
        !allDigits(body.substr(2, 14)) || body[16] != 'E' || (body[17] != '+' && body[17] != '-'))
        fail("malformed exponent form", value, body);
    const std::string exponent = body.substr(18);
    if (!allDigits(exponent) || (exponent.size() > 1 && exponent[0] == '0'))
        fail("malformed exponent", value, body);
    const double magnitude = std::fabs(value);
    const bool tiny = magnitude < 1e-5; // the double 1e-5 lies above 0.00001
    // Wide is judged on the value rounded to 18 digits, as the fixed form would show it.
    const double shown = roundedByPrintf(magnitude, 18, false);
    const bool wide = shown >= 1e15 || (std::signbit(value) && shown >= 1e14);
    if (!tiny && !wide)
        fail("exponent form for a fixed value", value, body);
}

void checkFixedForm(double value, const std::string &body)
{
    if (std::fabs(value) < 1e-5)
        fail("fixed form for a value below 0.00001", value, body);
    const auto point = body.find('.');
    const std::string integer = body.substr(0, point);
    if (!allDigits(integer) || (integer.size() > 1 && integer[0] == '0'))
        fail("malformed integer part", value, body);
    if (integer.size() + (std::signbit(value) ? 1 : 0) > 15)
        fail("more than 15 characters before the point", value, body);
    if (point != std::string::npos) {
        const std::string fraction = body.substr(point + 1);
        if (!allDigits(fraction) || fraction.back() == '0' || fraction.size() > 18)
            fail("malformed fraction", value, body);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));

    const std::string text = numberText(value, '.');
    std::string withComma = text;
    std::replace(withComma.begin(), withComma.end(), '.', ',');
    if (numberText(value, ',') != withComma)
        fail("the separators give different texts", value, text);

    if (std::isnan(value)) {
        if (text != "NAN")
            fail("not NAN", value, text);
        return 0;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-INF" : "INF"))
            fail("not INF", value, text);
        return 0;
    }
    if (value == 0) {
        if (text != "0")
            fail("not 0", value, text);
        return 0;
    }

    const bool negative = std::signbit(value);
    if (negative != (text[0] == '-'))
        fail("wrong sign", value, text);
    const std::string body = text.substr(negative ? 1 : 0);
    const bool exponentForm = body.find('E') != std::string::npos;
    const double magnitude = std::fabs(value);
    double expected;
    if (exponentForm) {
        checkExponentForm(value, body);
        expected = roundedByPrintf(magnitude, 15, false);
    } else {
        checkFixedForm(value, body);
        expected = magnitude < 0.1 ? roundedByPrintf(magnitude, 18, true)
                                   : roundedByPrintf(magnitude, 18, false);
    }
    if (negative)
        expected = -expected;
    if (parseReal(text, '.') != expected || parseReal(withComma, ',') != expected)
        fail("text does not read back as the rounded value", value, text);
    return 0;
}
