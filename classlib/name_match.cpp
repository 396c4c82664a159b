// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/name_match.h"

#include <algorithm>

namespace
{

// Compares names byte by byte with only A to Z lowered, so bytes outside ASCII must match exactly,
// whatever the locale.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}
