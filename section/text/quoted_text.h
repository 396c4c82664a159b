// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A piece of the user's input as a message repeats it: in single quotes, every control byte
// (C0, DEL and the C1 controls) and every byte that is not part of valid UTF-8 written as
// \xNN, so that a terminal shows it and does not obey it, and cut after kQuotedLength
// characters with "…". A NUL byte is shown like any other control byte.
inline constexpr std::size_t kQuotedLength = 40;
std::string quotedText(std::string_view text);

// The same escapes for a file name, which is never cut: the user needs all of it.
std::string escapedName(std::string_view text);
