// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Names written into the machine reports as fields that read back whole.

// A json string: quotes, backslashes and control bytes escaped.
std::string jsonString(const std::string &text);

// A csv field, quoted where it holds a separator, a quote or a line break.
std::string csvField(const std::string &text);
