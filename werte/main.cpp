// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include <clocale>
#include <iostream>

int main(int argc, char **argv)
{
    // The only place that reads the user's settings: the decimal separator of LC_NUMERIC for
    // the text report. Everything else reads and writes numbers without the C locale.
    std::setlocale(LC_ALL, "");
    const char *point = std::localeconv()->decimal_point;
    const char separator = point && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
    std::ios::sync_with_stdio(false);
    return runWerte(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr,
                    separator);
}
