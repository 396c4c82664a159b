// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every intermediate of the section analysis is evaluated in 80-bit extended precision and
// rounded to double only where a value is stored.
using Extended = long double;

static_assert(sizeof(Extended) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the section analysis needs the x87 80-bit extended type");
