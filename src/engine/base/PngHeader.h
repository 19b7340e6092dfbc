// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The size a PNG states in its header, read before anything is decoded, so that a picture
// too large to hold can be refused first.
#pragma once

#include <optional>
#include <string_view>

namespace pv {

struct PictureSize {
    long width = 0, height = 0;
};

// The size from a PNG's IHDR chunk, which must come first; nullopt when the bytes do not
// start as a PNG does.
std::optional<PictureSize> pngHeaderSize(std::string_view bytes);

}  // namespace pv
