// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/base/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pv {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string notRegularText(mode_t mode) {
    const char* kind = kindOf(mode);
    return std::strcmp(kind, "not a regular file") == 0 ? kind : std::string(kind) + ", not a regular file";
}

}  // namespace

std::string notARegularFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return notRegularText(st.st_mode);
}

// A larger unit is used only when it divides evenly, so the text is exact: 67108864 gives "64
// MiB", but 1536 gives "1536 bytes".
std::string byteSizeText(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

BoundedRead readBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    BoundedRead r;
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused below.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        bool missing = errno == ENOENT || errno == ENOTDIR;  // ENOTDIR: a file stands where a folder would be
        r.fault = missing ? BoundedRead::Fault::Missing : BoundedRead::Fault::Unreachable;
        r.error = missing ? "no such file" : std::strerror(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.fault = BoundedRead::Fault::Unreachable;
        r.error = std::strerror(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.fault = BoundedRead::Fault::NotRegular;
        r.error = notRegularText(st.st_mode);
        ::close(fd);
        return r;
    }
    std::string tooLarge = "larger than " + byteSizeText(maxBytes);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.fault = BoundedRead::Fault::TooLarge;
        r.error = tooLarge;
        ::close(fd);
        return r;
    }
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.fault = BoundedRead::Fault::Unreachable;
            r.error = std::strerror(errno);
            ::close(fd);
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        r.bytes.append(buf, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (r.bytes.size() > maxBytes) {
            r.fault = BoundedRead::Fault::TooLarge;
            r.error = tooLarge;
            ::close(fd);
            r.bytes.clear();
            return r;
        }
    }
    ::close(fd);
    r.ok = true;
    return r;
}

}  // namespace pv
