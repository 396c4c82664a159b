// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Lines are counted in 64 bits: a text of more than 2^32 lines (empty ones, say) is read to
// its end like any other.
using LineNumber = std::uint64_t;

// Why a text does not describe a section, and where: a line and a column of the input, both
// counted from 1, or 0 when the reason belongs to no single place.
class SectionError : public Exception
{
public:
    explicit SectionError(const std::string &reason, LineNumber line = 0, std::size_t column = 0)
        : Exception(reason), line_(line), column_(column)
    {
    }

    LineNumber line() const { return line_; }
    std::size_t column() const { return column_; }

    // "<source>:<line>:<column>: <reason>", leaving out the places that are 0.
    std::string located(std::string_view source) const;

private:
    LineNumber line_;
    std::size_t column_;
};

// The input could not be read at all (a directory, a closed descriptor, a failing disk):
// `error` is the errno the system gave, or 0 when it gave none.
class ReadFailure : public SectionError
{
public:
    explicit ReadFailure(int error) : SectionError("read error"), error_(error) {}
    int error() const { return error_; }

private:
    int error_;
};
