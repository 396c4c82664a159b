// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The whole program after start-up: reads the options and the corners (from the file named
// or from `in`), checks them, and writes the report to `out`, the SVG picture to its file (or
// to `out` in place of the report for "--svg -"), and notes and errors to `err`, each error
// line starting "n-eck-werte: ". On any error nothing is written to `out` and neither the
// picture nor the drawing is written (output_files.h). `out` is flushed before the end, so
// that a failed write is reported ("write error: ..."). `separator` is the locale's decimal
// separator for the text report. Returns the exit status: 0 success, 1 an input that is no section,
// a file or stream that cannot be read or written, or memory that ran out, 2 a wrong command line.
int runWerte(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
             std::ostream &err, char separator);
