// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/base/exceptions.h"
#include "classlib/base/strings.h"

#include <string>
#include <utility>
#include <vector>

// A list that keeps no memo, so that every read of a coordinate parses its item's text: the
// behaviour that a list with memos must match exactly.
class MemolessList : public TStrings
{
public:
    explicit MemolessList(std::vector<std::string> items) : items_(std::move(items)) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    const std::string &Get(int index) const override
    {
        if (index < 0 || index >= Count())
            throw EListBoxIndexError();
        return items_[static_cast<std::size_t>(index)];
    }

private:
    std::vector<std::string> items_;
};
