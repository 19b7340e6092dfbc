// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Reading a whole file that comes from outside (a store, the config, a script) safely: only
// a regular file is read (a FIFO or a device would block or never end), and only up to a
// size the caller names, so a wrong path cannot hang the app or fill its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pv {

struct BoundedRead {
    // Why a read failed: no such file (nor a dangling link's target); the file or its folder
    // cannot be reached (permissions, a symlink loop, an I/O error); something other than a
    // regular file; or too large.
    enum class Fault { None, Missing, Unreachable, NotRegular, TooLarge };
    bool ok = false;
    Fault fault = Fault::None;
    std::string bytes;  // the contents, when ok
    std::string error;  // otherwise why not: "no such file", "a FIFO, not a regular file", ...
};

BoundedRead readBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// What stands at the path when it is there but is no regular file ("a directory, not a
// regular file", "a FIFO, not a regular file", ...); "" for a regular file, or for a path
// that cannot be reached (opening it says why).
std::string notARegularFile(const std::filesystem::path& file);

// "1 MiB", "16 MiB", "512 KiB", "100 bytes": a limit as a message shows it.
std::string byteSizeText(std::uintmax_t bytes);

}  // namespace pv
