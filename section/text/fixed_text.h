// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Appends `value` with three decimals, the same text std::to_chars gives with
// std::chars_format::fixed and precision 3 (the exact binary value rounded, a tie to even), for
// pictures of many corners, where to_chars' general path would cost more than the digits.
void appendFixed3(std::string &text, double value);
