// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/torsion_run.h"

#include <string>
#include <vector>

enum class ReportFormat { Text, Csv, Json };

// The command line: n-eck-werte [--format text|csv|json] [--svg FILE] [--check]
// [--mesh auto|SIZE|off] [FILE].
// `input` is empty or "-" for standard input. `--format=json` and `--svg=FILE` are accepted
// too; "--" ends the options.
struct Options {
    ReportFormat format = ReportFormat::Text;
    std::string svgPath;
    bool check = false;
    MeshChoice mesh;
    bool help = false;
    bool version = false;
    std::string input;
};

// Throws WerteError with the reason for a command line it cannot read:
//   "unknown option '<arg>'", "'<value>' is not a format; use text, csv or json",
//   "option '<name>' needs a value", "only one input file, not '<a>' and '<b>'",
//   "'<value>' is not a mesh size; use a positive number, auto or off".
Options parseOptions(const std::vector<std::string> &arguments);

// What --help prints, laid out like the manual page.
const char *helpText();
