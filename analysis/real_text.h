// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Text to real. Accepted: optional leading blanks, an optional '+' or '-', digits, optionally a
// decimal point ('.' or `separator`) and digits, optionally 'e'/'E' with an optional sign and
// digits. Digits may be missing before or after the point ("5.", ".5"; "." alone reads 0).
// Rejected with EConvertError ("'<text>' is not a legal floating point value", the text exactly
// as given): empty or blank texts, a blank after the sign, any trailing character, an exponent
// letter without digits. The value is the correctly rounded double of the decimal text;
// exponents beyond the double range give an infinity or a (signed) zero as strtod does.
// A '-' keeps its sign on zero ("-0", "-." give -0.0). Only ' ' counts as a blank. The
// process locale plays no part; `separator` is expected to be neither a digit, a sign, 'e'/'E'
// nor a blank.
double parseReal(std::string_view text, char separator);

// parseReal for a value that the program stores and computes with: a text whose value lies
// beyond the range of a double ("1e400", "-1e400") is refused with the same EConvertError as a
// text that is not a number, as its infinity would stay in every maximum and sum it enters.
// A value below the range reads as parseReal gives it (a subnormal or a signed zero).
double parseFiniteReal(std::string_view text, char separator);
