// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/corner.h"

#include <string>

// The shortest text that reads back as the same double, with '.' as the decimal point, as
// csv and json carry it: "11250", "66.66666666666667", "1e+16". Infinities and NaN give
// "inf", "-inf" and "nan", which neither format accepts; the program reports them as errors
// before anything is written.
std::string exactText(double value);

// The same digits for a reader: the fixed form for 1e-5 <= |value| < 1e16 and for 0, the
// exponent form otherwise, `separator` as the decimal point.
std::string readableText(double value, char separator);

// "(y, z)" in exactText form, as the messages name a point.
std::string pointText(const Corner &corner);
