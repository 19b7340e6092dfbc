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

// True when the chunks, each within the bytes, lead to an IEND chunk. A chunk whose stated
// length runs past the bytes, or a file that ends before IEND, is cut short or damaged:
// refused before decoding, it can neither make the decoder checksum gigabytes of absent data
// nor have it read past the end (where the reader hands back stale bytes, seen as the same
// chunk again and again).
bool pngChunksWithinBytes(std::string_view bytes);

}  // namespace pv
