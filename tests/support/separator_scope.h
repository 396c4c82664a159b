// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's decimal separator set for one scope and put back however the scope is left, so
// that a failing check cannot hand its separator on to the tests after it.

#include "classlib/national.h"

class SeparatorScope
{
public:
    explicit SeparatorScope(char separator) : previous_(DecimalSeparator())
    {
        SetDecimalSeparator(separator);
    }
    ~SeparatorScope() { SetDecimalSeparator(previous_); }
    SeparatorScope(const SeparatorScope &) = delete;
    SeparatorScope &operator=(const SeparatorScope &) = delete;

private:
    char previous_;
};
