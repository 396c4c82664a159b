// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/base/exceptions.h"

#include <string>
#include <string_view>

// Why a text does not describe a section, and where: a line and a column of the input, both
// counted from 1, or 0 when the reason belongs to no single place.
class WerteError : public Exception
{
public:
    explicit WerteError(const std::string &reason, int line = 0, int column = 0)
        : Exception(reason), line_(line), column_(column)
    {
    }

    int line() const { return line_; }
    int column() const { return column_; }

    // "<source>:<line>:<column>: <reason>", leaving out the places that are 0.
    std::string located(std::string_view source) const;

private:
    int line_;
    int column_;
};
