// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

// The files a run writes besides its report, all of them or none: each is written to a
// temporary file in the folder it goes to, and only once every one is complete are they
// renamed into place, so that a file that cannot be written leaves the others as they were.
// A name that is not a regular file (a device, a pipe) is written directly, after the others.
class OutputFiles
{
public:
    void add(std::string path, std::string content);

    // Writes them all; on the first failure removes every temporary file and returns
    // "cannot write '<name>': <the system's reason>", with the name as the user gave it.
    std::optional<std::string> write();

private:
    struct File {
        std::string path;
        std::string content;
    };
    std::vector<File> files_;
};
