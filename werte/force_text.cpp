// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/force_text.h"

#include "section/text/quoted_text.h"
#include "section/text/section_error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace
{

// A number as from_chars reads it, with a leading '+' allowed as well.
std::optional<double> numberIn(std::string_view text)
{
    // from_chars takes a leading minus but no plus, so one plus is cut off here. The look at the
    // second character keeps "+-5" and "++5" whole, and from_chars then refuses them at their
    // first character. A lone "+" stays too and fails the same way.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use: "1.5mm" gives 1.5 with end on
    // the "m", so end must have reached the end of the text. It also reads "inf" and "nan" as
    // numbers, which only the isfinite test turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

stress::Forces forcesNamed(const std::string &text)
{
    stress::Forces forces;
    // The pointers lead into the local forces, so storing a value needs no branch for each name.
    // The array given runs parallel to this table: both are indexed by k.
    const std::array<std::pair<std::string_view, double *>, 6> keys = {{{"N", &forces.N},
                                                                        {"Vy", &forces.Vy},
                                                                        {"Vz", &forces.Vz},
                                                                        {"Mx", &forces.Mx},
                                                                        {"My", &forces.My},
                                                                        {"Mz", &forces.Mz}}};
    std::array<bool, 6> given{};
    std::string_view rest = text;
    // Each round takes one item, and the item without a comma behind it returns. An empty text or
    // a trailing comma, as in "N=1,", leaves an empty item, refused as an unknown force.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t equals = item.find('=');
        // Without an "=" the key is the whole item, so a bare "My" passes the name test and is
        // then told that it needs a value, while a bare "Q" is told that it is no force.
        const std::string key(item.substr(0, equals));
        std::size_t k = 0;
        while (k < keys.size() && keys[k].first != key)
            ++k;
        if (k == keys.size())
            throw SectionError(quotedText(key) + " is not a force; use N, Vy, Vz, Mx, My or Mz");
        if (equals == std::string_view::npos)
            throw SectionError(quotedText(key) + " needs a value: KEY=VALUE");
        if (given[k])
            throw SectionError(key + " is given twice");
        const std::string_view number = item.substr(equals + 1);
        const std::optional<double> value = numberIn(number);
        if (!value)
            throw SectionError(quotedText(std::string(number)) + " is not a number for " + key);
        *keys[k].second = *value;
        given[k] = true;
        if (comma == std::string_view::npos)
            return forces;
        rest = rest.substr(comma + 1);
    }
}

Corner pointNamed(const std::string &text)
{
    const std::size_t comma = text.find(',');
    const std::string_view all = text;
    const std::optional<double> y =
        comma == std::string::npos ? std::nullopt : numberIn(all.substr(0, comma));
    // Only the first comma divides the text. In "1,2,3" the z part is "2,3", which numberIn
    // refuses because reading stops at the second comma.
    const std::optional<double> z =
        comma == std::string::npos ? std::nullopt : numberIn(all.substr(comma + 1));
    if (!y || !z)
        throw SectionError(quotedText(text) + " is not a point; give Y,Z");
    return {*y, *z};
}
