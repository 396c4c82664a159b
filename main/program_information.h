// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string_view>

// `n-eck --help` and `n-eck --version` as GNU programs answer them: the text on standard output
// and exit code 0, before anything of Qt or of the window starts, so that they need no display.
// Each counts only as the one argument of the command line; beside other arguments it is an
// option like any other and ignored as the main block ignores them.

// The text that the command line asks for, or nothing when it asks for the window.
std::optional<std::string_view> RequestedInformation(int argc, const char *const *argv);

// Writes `text` to standard output. Returns the exit code: 0, or 1 with a message on standard
// error when the text could not be written whole (a full disk, say), which a script must see.
int PrintInformation(std::string_view text);
