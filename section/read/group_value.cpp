// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/group_value.h"

#include "section/text/quoted_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace
{

// dxflib strips the blanks round a value; a '+' may lead.
std::string_view digitsOf(std::string_view value)
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    // std::from_chars takes a leading minus but no plus, so one plus is dropped here. The plus of
    // "+-5" stays, as does a lone "+", and both then fail as no number.
    if (value.size() > 1 && value.front() == '+' && value[1] != '-')
        value.remove_prefix(1);
    return value;
}

} // namespace

std::string realValueFault(std::string_view value)
{
    const std::string_view digits = digitsOf(value);
    if (digits.empty())
        return "a number is missing";
    double number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number,
                                              std::chars_format::general);
    // from_chars reads a number to its end even when a double cannot hold it: "1e999" stops at the
    // end and is out of range, while "1e999x" stops short and falls to the next test.
    if (error == std::errc::result_out_of_range && end == digits.data() + digits.size())
        return quotedText(value) + " is out of range";
    // "nan" and "inf" are read without an error, so only isfinite refuses them; "5abc" is read as
    // 5 and is caught by where the reading stopped.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number))
        return quotedText(value) + " is not a number";
    return "";
}

std::string wholeValueFault(std::string_view value, std::int64_t lowest, std::int64_t highest,
                            std::int64_t &number)
{
    const std::string_view digits = digitsOf(value);
    if (digits.empty())
        return "a number is missing";
    std::int64_t read = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
    if (end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return quotedText(value) + " is not a whole number";
    // On overflow `read` keeps its 0, which may lie between the bounds, so the error has to be
    // tested too.
    if (error == std::errc::result_out_of_range || read < lowest || read > highest)
        return quotedText(value) + " is out of range";
    number = read;
    return "";
}
