// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Decoding downloaded pictures (PNG, JPEG) with SDL2_image into premultiplied ARGB32
// bitmaps. The picture's size is read from its header first, so an oversized picture is
// refused before any pixel memory is allocated.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/PngHeader.h"
#include "engine/display/BitmapData.h"

namespace pv {

struct PictureDecodeResult {
    BitmapDataPtr picture;  // set on success
    std::string error;      // otherwise the reason
};

// Initialises SDL2_image's PNG and JPEG loaders; call on the main thread before decoding
// elsewhere (HttpService does).
void prepareDecoding();

// Frees what decoding kept for the calling thread (SDL's per-thread error text); call before
// a decoding thread ends.
void finishDecodingThread();

// Decodes a PNG or JPEG held in memory; width and height must be at most maxSide. A picture
// larger than fitWidth x fitHeight (what it can be shown at) is scaled down to fit, keeping
// its shape, so that it holds no more memory than it can show.
PictureDecodeResult decodePicture(std::string_view bytes, int maxSide, int fitWidth = 0, int fitHeight = 0);

}  // namespace pv
