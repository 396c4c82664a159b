#pragma once

#include <string>
#include <vector>

enum class ReportFormat { Text, Csv, Json };

// The command line: n-eck-werte [--format text|csv|json] [--svg FILE] [--check] [FILE].
// `input` is empty or "-" for standard input. `--format=json` and `--svg=FILE` are accepted
// too; "--" ends the options.
struct Options {
    ReportFormat format = ReportFormat::Text;
    std::string svgPath;
    bool check = false;
    bool help = false;
    bool version = false;
    std::string input;
};

// Throws WerteError with the reason for a command line it cannot read:
//   "unknown option '<arg>'", "'<value>' is not a format; use text, csv or json",
//   "option '<name>' needs a value", "only one input file, not '<a>' and '<b>'".
Options parseOptions(const std::vector<std::string> &arguments);

// What --help prints, laid out like the manual page.
const char *helpText();
