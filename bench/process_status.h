// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A memory figure of this process as the kernel counts it: the kilobytes of a field of
// /proc/self/status such as "VmRSS:" (resident now) or "VmHWM:" (the resident peak), or -1
// where the field is missing.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

inline long StatusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}
