// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Downloaded pictures (PNG, JPEG), decoded as the download service does: sides at most
// 4096, scaled down to fit the stage.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool prepared = (pv::prepareDecoding(), true);
    (void)prepared;
    pv::PictureDecodeResult r =
        pv::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size), 4096, 1280, 800);
    if (r.picture && (r.picture->width() > 1280 || r.picture->height() > 800)) std::abort();
    return 0;
}
