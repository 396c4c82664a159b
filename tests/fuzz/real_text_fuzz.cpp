// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a list item, read with '.' and with ',' as the separator. An accepted
// text must match the grammar and give what the C library's strtod gives for the same text
// with the separator written as '.'; a rejected one must raise EConvertError with the text.
// parseFiniteReal must agree with it on every finite value and refuse every infinite one.
#include "analysis/real_text.h"
#include "base/exceptions.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>

namespace
{

[[noreturn]] void fail(const char *what, const std::string &text, char separator)
{
    std::fprintf(stderr, "%s: separator '%c', text \"%s\"\n", what, separator, text.c_str());
    std::abort();
}

// The accepted form, written out independently of the reader's own scanning.
bool matchesGrammar(const std::string &text, char separator)
{
    static const std::regex point(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]*)([eE][+-]?[0-9]+)?$)");
    static const std::regex comma(R"(^ *[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]*)([eE][+-]?[0-9]+)?$)");
    return std::regex_match(text, separator == ',' ? comma : point);
}

double strtodInC(const std::string &text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text.c_str(), nullptr, c);
}

// The reading that the window stores: the same value when it is finite, refused otherwise.
void checkFinite(const std::string &text, char separator, double value)
{
    try {
        if (!(parseFiniteReal(text, separator) == value))
            fail("finite reading differs", text, separator);
        if (std::isinf(value))
            fail("finite reading accepted an infinity", text, separator);
    } catch (const EConvertError &) {
        if (!std::isinf(value))
            fail("finite reading refused a finite value", text, separator);
    }
}

void check(const std::string &text, char separator)
{
    const bool grammatical = text.find('\0') == std::string::npos &&
                             text.find('\n') == std::string::npos &&
                             matchesGrammar(text, separator);
    double value = 0;
    try {
        value = parseReal(text, separator);
    } catch (const EConvertError &e) {
        if (grammatical)
            fail("rejected a number", text, separator);
        if (e.Message() != "'" + text + "' is not a legal floating point value" &&
            text.find('\0') == std::string::npos)
            fail("wrong message", text, separator);
        return;
    }
    if (!grammatical)
        fail("accepted a text outside the grammar", text, separator);
    std::string normalised = text;
    for (char &c : normalised)
        if (c == separator)
            c = '.';
    const double expected = strtodInC(normalised);
    if (!(value == expected))
        fail("value differs from strtod", text, separator);
    checkFinite(text, separator, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    check(text, '.');
    check(text, ',');
    return 0;
}
