// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/output_files.h"

#include "section/text/quoted_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Writes all of `content` to the open descriptor and closes it; false with errno saying why.
bool writeAll(int fd, const std::string &content)
{
    // write may take fewer bytes than asked, so data and left move on by what was taken until
    // nothing is left. Empty content skips the loop and goes straight to the close.
    const char *data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // close may set errno itself, so the reason of the failed write is kept across it.
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Some file systems report a failed write only on close, so its result counts too.
    return ::close(fd) == 0;
}

// A file that is written directly: one that exists and is not a regular file, or a link to one.
bool writtenDirectly(const std::string &path)
{
    struct stat status {
    };
    // stat follows links, so a link to a device counts as the device. A path that does not exist
    // makes stat fail and takes the route through a temporary file.
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// Where a regular file goes: the file a symbolic link names, so that the link stays.
std::string targetOf(const std::string &path)
{
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path; // not there yet
    std::string target = resolved;
    std::free(resolved);
    return target;
}

// For "a/out.txt" this is "a", for "out.txt" it is "." and for "/out.txt" it is "/".
std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a new file gets from the user's umask.
mode_t newFileMode()
{
    // umask can only be read by setting it, hence the second call that puts it back. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string cannotWrite(const std::string &path, int error)
{
    return "cannot write '" + escapedName(path) + "': " + std::strerror(error);
}

struct Written {
    std::string temporary;
    std::string target;
    std::string name; // as the user gave it
};

} // namespace

void OutputFiles::add(std::string path, std::string content)
{
    files_.push_back({std::move(path), std::move(content)});
}

std::optional<std::string> OutputFiles::write()
{
    std::vector<Written> written;
    const auto removeTemporaries = [&written] {
        for (const Written &file : written)
            ::unlink(file.temporary.c_str());
    };
    const mode_t mode = newFileMode();
    for (const File &file : files_) {
        if (writtenDirectly(file.path))
            continue;
        const std::string target = targetOf(file.path);
        // The temporary lies in the target's own folder because rename cannot move a file to
        // another file system. mkstemp replaces the X's in place, so the string must be writable.
        std::string temporary = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) {
            const int error = errno;
            removeTemporaries();
            return cannotWrite(file.path, error);
        }
        // Entered before the mode and the content are set, so that removeTemporaries covers this
        // file too if either step fails.
        written.push_back({temporary, target, file.path});
        // mkstemp creates the file for its owner alone, so the usual permissions have to be set by
        // hand.
        if (::fchmod(fd, mode) != 0) {
            const int error = errno;
            ::close(fd);
            removeTemporaries();
            return cannotWrite(file.path, error);
        }
        if (!writeAll(fd, file.content)) {
            const int error = errno;
            removeTemporaries();
            return cannotWrite(file.path, error);
        }
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (std::rename(written[i].temporary.c_str(), written[i].target.c_str()) != 0) {
            const int error = errno;
            // The entries before i have already been renamed, so only those from i on still have a
            // temporary file.
            for (std::size_t j = i; j < written.size(); ++j)
                ::unlink(written[j].temporary.c_str());
            return cannotWrite(written[i].name, error);
        }
    }
    for (const File &file : files_) {
        if (!writtenDirectly(file.path))
            continue;
        const int fd = ::open(file.path.c_str(), O_WRONLY | O_TRUNC);
        if (fd < 0 || !writeAll(fd, file.content))
            return cannotWrite(file.path, errno);
    }
    return std::nullopt;
}
