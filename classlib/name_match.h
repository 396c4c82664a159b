// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// Class and design names compare without regard to (ASCII) letter case.
bool SameName(std::string_view a, std::string_view b);
