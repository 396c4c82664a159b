// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/national.h"

#include <clocale>
#include <cstring>
#include <optional>

namespace
{

std::optional<char> &fixedSeparator()
{
    static std::optional<char> separator;
    return separator;
}

} // namespace

char LocaleDecimalSeparator()
{
    std::setlocale(LC_ALL, "");
    const char *point = std::localeconv()->decimal_point;
    // One byte or nothing: a multi-byte separator cannot stand in a list item's place of '.'.
    if (point == nullptr || std::strlen(point) != 1)
        return '.';
    return point[0];
}

char DecimalSeparator()
{
    std::optional<char> &separator = fixedSeparator();
    if (!separator)
        separator = LocaleDecimalSeparator();
    return *separator;
}

void SetDecimalSeparator(char separator)
{
    fixedSeparator() = separator;
}
