// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The number that a text of the window shows, read independently of the program's own reader:
// either decimal separator, the whole text or NaN.

#include <QString>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

inline double numberOf(const QString &text)
{
    const std::string point = QString(text).replace(',', '.').toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(point.data(), point.data() + point.size(), value);
    return error == std::errc() && end == point.data() + point.size() ? value : std::nan("");
}
