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

// True when every chunk up to IEND (or the end of the bytes) lies within the bytes. A chunk
// whose stated length runs past them marks the file as cut short or damaged; refused before
// decoding, it cannot make the decoder checksum gigabytes of absent data.
bool pngChunksWithinBytes(std::string_view bytes);

}  // namespace pv
