// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/program_information.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{

// Matches the command line against two options and writes the text that belongs to the one found.
// RequestedInformation returns a view of a string literal, which lives as long as the program, so
// PrintInformation can take it without a copy or an owner.
constexpr std::string_view kHelp =
    "Usage: n-eck [FILE]\n"
    "  or:  n-eck --help | --version\n"
    "A window for the section properties of a plane polygonal cross-section: type the\n"
    "corners into its two lists, or open FILE, a text file of corners (*.txt, *.csv) or a DXF\n"
    "drawing (*.dxf). \"Berechnen\" shows the area and the centroid; \"Alle Werte\" (Ctrl+I)\n"
    "shows the moments of inertia, section moduli, plastic and torsion values.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME, are taken as well. The window needs a display;\n"
    "n-eck-werte(1) computes the same values on the command line.\n"
    "\n"
    "Full documentation: man n-eck, or Hilfe > Anleitung (F1) in the window.\n";

// NECK_VERSION must expand to a string literal, since it is joined to its neighbours at compile
// time.
constexpr std::string_view kVersion =
    "n-eck (n-Eck) " NECK_VERSION "\n"
    "Copyright (C) 1998-2026 n-Eck developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

} // namespace

std::optional<std::string_view> RequestedInformation(int argc, const char *const *argv)
{
    // argc counts the program name too, so 2 means one argument: `n-eck --help x` has 3 and yields
    // nothing. The test also guards the read of argv[1].
    if (argc != 2)
        return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--help")
        return kHelp;
    if (argument == "--version")
        return kVersion;
    return std::nullopt;
}

int PrintInformation(std::string_view text)
{
    // A short write is only remembered here, so that the flush below still runs.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // A full disk shows only when the buffer goes out.
    if (std::fflush(stdout) == 0 && written)
        return 0;
    std::fprintf(stderr, "n-eck: write error: %s\n", std::strerror(errno));
    return 1;
}
