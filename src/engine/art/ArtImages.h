// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// PNG pictures of an art library, decoded once per path.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/display/BitmapData.h"

namespace pv {

// Safe to use from several threads (the loader reads documents in parallel).
class ArtImageCache {
public:
    // The picture at `path` decoded into premultiplied ARGB32, or nullptr with `error` set
    // to "missing image <shownName>", "cannot read image <shownName>: <reason>" or "cannot
    // decode image <shownName>: <reason>".
    std::shared_ptr<const BitmapData> load(const std::string& path, const std::string& shownName,
                                           std::string& error);

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const BitmapData>> images_;
};

// The reason decodePngFile gives for a path that is no regular file.
inline constexpr const char* NoSuchFile = "no such file";
// The start of the reason for a file that is there but cannot be read ("a directory, ...").
inline constexpr const char* ReadFault = "cannot read: ";

// Art pictures: at most this many pixels a side, and this many bytes a file.
inline constexpr long MaxImageSide = 8192;
inline constexpr std::uintmax_t MaxImageFileBytes = 64 << 20;

// Decodes one PNG file (no caching); nullptr with `error` set to the reason on failure.
std::shared_ptr<BitmapData> decodePngFile(const std::string& path, std::string& error);

}  // namespace pv
