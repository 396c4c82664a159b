// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/exceptions.h"
#include "base/strings.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The corners' coordinates as the check, the computation and the drawing read them: item i of
// the y list and of the z list, each parsed with `separator` on its first read. What the first
// read gave is kept, the value or the failure, so every later read of the item gives the same
// value or raises the same error, in the same order, as parseReal(items.Get(i), separator) does:
// EListBoxIndexError for a missing item, then EConvertError with the item's text.
//
// The lists must not change while the columns live: whoever changes a list drops the columns,
// or forgets the items it changed (forgetY, forgetZ).
class CornerColumns
{
public:
    CornerColumns(const TStrings &y, const TStrings &z, char separator);

    double y(int index) { return y_.read(index); }
    double z(int index) { return z_.read(index); }
    char separator() const { return separator_; }
    // The lists' item counts as they are now.
    int countY() const { return y_.count(); }
    int countZ() const { return z_.count(); }

    // Items first .. last of one list have a new text; the others keep what was read.
    void forgetY(int first, int last) { y_.forget(first, last); }
    void forgetZ(int first, int last) { z_.forget(first, last); }

private:
    class Column
    {
    public:
        Column(const TStrings &items, char separator);

        double read(int index)
        {
            if (index >= 0 && static_cast<std::size_t>(index) < states_.size() &&
                states_[static_cast<std::size_t>(index)] == State::Value)
                return values_[static_cast<std::size_t>(index)];
            return firstRead(index);
        }
        void forget(int first, int last);
        int count() const { return items_.Count(); }

    private:
        enum class State : std::uint8_t { Unread, Value, Failed };

        double firstRead(int index);

        const TStrings &items_;
        char separator_;
        std::vector<double> values_;
        std::vector<State> states_;
        std::unordered_map<std::size_t, EConvertError> failures_; // by item, for State::Failed
    };

    char separator_;
    Column y_;
    Column z_;
};
