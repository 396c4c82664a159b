// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The text of a real as every label shows it, `separator` as the decimal point:
// "0" for zero; "INF", "-INF", "NAN"; otherwise the fixed form, rounded to at most 18
// significant digits and at most 18 decimals, without trailing zeros, or the exponent form
// d.dddddddddddddd E±x (15 significant digits, trailing zeros kept) when 0 < |v| <= 1e-5 or
// the fixed form would have more than 15 characters before the point ('-' included).
// Roundings are to nearest from the exact binary value, ties to even; the form is chosen on the
// rounded value, so a carry into a 16th integer digit gives the exponent form. 0.00001 counts
// exactly: the double nearest to it lies above it and shows as "0.00001". The process locale
// plays no part.
std::string numberText(double value, char separator);
