// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/base/PngHeader.h"

#include <cstdint>

#include "engine/base/ByteOrder.h"

namespace pv {

std::optional<PictureSize> pngHeaderSize(std::string_view data) {
    if (data.size() < 24 || data.substr(0, 8) != "\x89PNG\r\n\x1a\n" || data.substr(12, 4) != "IHDR")
        return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(data.data());
    return PictureSize{static_cast<long>(bigEndian(p + 16, 4)), static_cast<long>(bigEndian(p + 20, 4))};
}

bool pngChunksWithinBytes(std::string_view data) {
    constexpr std::size_t Signature = 8, Framing = 12;  // length, type and checksum
    auto* p = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t at = Signature;
    while (at + Framing <= data.size()) {
        const std::uint32_t length = bigEndian(p + at, 4);
        if (length > data.size() - at - Framing) return false;
        if (data.substr(at + 4, 4) == "IEND") return true;
        at += Framing + length;
    }
    return false;  // no IEND: cut short
}

}  // namespace pv
