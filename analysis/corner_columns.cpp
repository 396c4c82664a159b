// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/corner_columns.h"

#include "analysis/real_text.h"

#include <algorithm>

// Keeps the outcome of parsing each corner coordinate, one slot per list item: firstRead settles a
// slot, later reads reuse it, and forget reopens it.
CornerColumns::CornerColumns(const TStrings &y, const TStrings &z, char separator)
    : separator_(separator), y_(y, separator), z_(z, separator)
{
}

// values_ must stay declared before states_, which takes its size from it.
CornerColumns::Column::Column(const TStrings &items, char separator)
    : items_(items), separator_(separator),
      values_(static_cast<std::size_t>(std::max(items.Count(), 0))),
      states_(values_.size(), State::Unread)
{
}

double CornerColumns::Column::firstRead(int index)
{
    // The list decides what a missing item raises; only items it had when the column was made
    // have a place here.
    const std::string &text = items_.Get(index);
    if (index < 0 || static_cast<std::size_t>(index) >= states_.size())
        return parseFiniteReal(text, separator_);
    const auto i = static_cast<std::size_t>(index);
    if (states_[i] == State::Failed)
        throw failures_.at(i);
    try {
        values_[i] = parseFiniteReal(text, separator_);
    } catch (const EConvertError &e) {
        // Stored before the state turns Failed, so at() above finds an entry for every Failed
        // slot, even if this insertion throws.
        failures_.insert_or_assign(i, e);
        states_[i] = State::Failed;
        throw;
    }
    states_[i] = State::Value;
    return values_[i];
}

void CornerColumns::Column::forget(int first, int last)
{
    // last is inclusive: with 4 slots, forget(2, 9) gives end 4 and reopens items 2 and 3.
    const int end = std::min(last + 1, static_cast<int>(states_.size()));
    for (int i = std::max(first, 0); i < end; ++i) {
        if (states_[static_cast<std::size_t>(i)] == State::Failed)
            failures_.erase(static_cast<std::size_t>(i));
        states_[static_cast<std::size_t>(i)] = State::Unread;
    }
}
