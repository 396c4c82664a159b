// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The value of a DXF group as its text stands in the file, checked before dxflib reads it:
// dxflib takes "5abc" as 5 and "nan", "inf" and "" as 0, so a malformed number would give a
// wrong section without a word.

// What is wrong with the value of a real group, "" when it is a finite number: the text, in
// quotes as a message repeats it, "is not a number" (also "nan", "inf", "5abc") or "is out of
// range" (beyond the largest double), or "a number is missing" for an empty value. A leading
// '+' is allowed, as C's strtod allows it.
std::string realValueFault(std::string_view value);

// The same for a whole number from `lowest` to `highest` ("is not a whole number", "is out
// of range"); `number` gets the value when there is no fault.
std::string wholeValueFault(std::string_view value, std::int64_t lowest, std::int64_t highest,
                            std::int64_t &number);
