// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/base/PngHeader.h"

#include <cstdint>

namespace pv {

std::optional<PictureSize> pngHeaderSize(std::string_view data) {
    if (data.size() < 24 || data.substr(0, 8) != "\x89PNG\r\n\x1a\n" || data.substr(12, 4) != "IHDR")
        return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(data.data());
    auto word = [p](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | p[at + i];
        return static_cast<long>(v);
    };
    return PictureSize{word(16), word(20)};
}

}  // namespace pv
