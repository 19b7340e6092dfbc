// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/ByteOrder.h"

namespace pv {

namespace {

using Size = PictureSize;

// The size from a JPEG's start-of-frame segment, found by walking the segments.
std::optional<Size> jpegSize(std::string_view data) {
    auto* p = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t n = data.size();
    std::size_t i = 2;  // after SOI
    while (i + 1 < n) {
        // Each segment must begin with 0xFF exactly where the previous one ended; anything else
        // means the walk has lost its place, so it gives up.
        if (p[i] != 0xFF) return std::nullopt;
        unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // no frame before data
        if (i + 2 > n) return std::nullopt;
        // The length counts its own two bytes but not the marker. With i already past the marker,
        // a segment of length 16 at i = 4 puts the next marker at 20. A length below 2 is
        // impossible.
        std::size_t length = bigEndian(p + i, 2);
        if (length < 2 || i + length > n) return std::nullopt;
        // The three excluded codes lie in the same range but do not start a frame: 0xC4 holds
        // Huffman tables, 0xC8 is reserved and 0xCC sets arithmetic coding conditions.
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 7) return std::nullopt;
            // After the length (2 bytes) and the sample precision (1) come the height at offset 3
            // and the width at offset 5, hence the swapped order here and the minimum of 7 bytes.
            return Size{static_cast<long>(bigEndian(p + i + 5, 2)), static_cast<long>(bigEndian(p + i + 3, 2))};
        }
        i += length;
    }
    return std::nullopt;
}

std::string sizeText(long w, long h) { return std::to_string(w) + " x " + std::to_string(h); }

// Scales an ARGB8888 surface down to w x h into a premultiplied ARGB32 bitmap, each pixel the
// mean of the source pixels it covers.
BitmapDataPtr toScaledBitmap(SDL_Surface* argb, int w, int h) {
    auto bitmap = std::make_shared<BitmapData>(w, h, true, 0x00000000);
    // One row of running totals, four per output pixel: alpha, then red, green and blue each
    // weighted by alpha. They are 64-bit because 300 x 300 opaque white pixels already sum to
    // about 5.9 billion per colour.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(w) * 4);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(w));
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    int sy = 0;
    for (int y = 0; y < h; ++y) {
        // sy carries over between output rows, so each source row is read once and the last block
        // ends exactly at the surface's height. Shrinking 5 rows to 2 gives blocks ending at 2 and
        // 5, so 2 rows and then 3.
        int syEnd = static_cast<int>((static_cast<long long>(y) + 1) * argb->h / h);
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        for (; sy < syEnd; ++sy) {
            auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                              static_cast<std::ptrdiff_t>(sy) * argb->pitch);
            for (int sx = 0; sx < argb->w; ++sx) {
                // Maps a source column to its output column: with 5 columns shrunk to 2, columns 0
                // to 2 go to 0 and columns 3 and 4 to 1.
                int x = static_cast<int>(static_cast<long long>(sx) * w / argb->w);
                std::uint32_t px = src[sx], a = px >> 24;
                std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
                // Weighting by alpha keeps the hidden colour of transparent pixels from bleeding
                // into the mean.
                sum[0] += a;
                sum[1] += ((px >> 16) & 0xFF) * a;
                sum[2] += ((px >> 8) & 0xFF) * a;
                sum[3] += (px & 0xFF) * a;
                ++counts[static_cast<std::size_t>(x)];
            }
        }
        auto* dst = reinterpret_cast<std::uint32_t*>(bitmap->data() + static_cast<std::ptrdiff_t>(y) * bitmap->stride());
        for (int x = 0; x < w; ++x) {
            // Every column receives a pixel when w is at most the source width; the floor of 1
            // rules out a division by zero.
            std::uint64_t n = std::max<std::uint32_t>(counts[static_cast<std::size_t>(x)], 1);
            const std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
            // Adding half the divisor rounds to nearest. For one opaque white and one transparent
            // pixel, alpha is (255 + 1) / 2 = 128 and red is (65025 + 255) / 510 = 128.
            auto channel = [n](std::uint64_t v, std::uint64_t scale) {
                return static_cast<std::uint32_t>((v + n * scale / 2) / (n * scale));
            };
            std::uint32_t a = channel(sum[0], 1);
            // Premultiplied: the mean of colour x alpha, over 255.
            std::uint32_t r = channel(sum[1], 255), g = channel(sum[2], 255), b = channel(sum[3], 255);
            // In premultiplied form no colour may exceed its alpha, and the min() calls enforce
            // that after rounding.
            dst[x] = (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    bitmap->markChanged();
    return bitmap;
}

// Copies an ARGB8888 surface into a premultiplied ARGB32 bitmap.
BitmapDataPtr toBitmap(SDL_Surface* argb) {
    auto bitmap = std::make_shared<BitmapData>(argb->w, argb->h, true, 0x00000000);
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are located by pitch and stride, since either side may pad its rows beyond width *
        // 4 bytes.
        auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * argb->pitch);
        auto* dst = reinterpret_cast<std::uint32_t*>(bitmap->data() + static_cast<std::ptrdiff_t>(y) * bitmap->stride());
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t px = src[x];
            std::uint32_t a = px >> 24;
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
            // leaves a colour unchanged and alpha 0 makes it 0.
            auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            std::uint32_t r = premultiply((px >> 16) & 0xFF);
            std::uint32_t g = premultiply((px >> 8) & 0xFF);
            std::uint32_t b = premultiply(px & 0xFF);
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    bitmap->markChanged();
    return bitmap;
}

}  // namespace

void prepareDecoding() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

void finishDecodingThread() { SDL_TLSCleanup(); }

PictureDecodeResult decodePicture(std::string_view bytes, int maxSide, int fitWidth, int fitHeight) {
    PictureDecodeResult result;
    if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        result.error = "picture too large: " + std::to_string(bytes.size()) + " bytes";
        return result;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        result.error = std::string("cannot read the picture: ") + SDL_GetError();
        return result;
    }
    std::optional<Size> size;
    bool png = IMG_isPNG(rw) != 0;
    bool jpeg = !png && IMG_isJPG(rw) != 0;
    if (png)
        size = pngHeaderSize(bytes);
    else if (jpeg)
        size = jpegSize(bytes);
    if (!png && !jpeg) {
        SDL_RWclose(rw);
        result.error = "not a PNG or JPEG picture";
        return result;
    }
    if (!size || size->width <= 0 || size->height <= 0) {
        SDL_RWclose(rw);
        result.error = "malformed picture (no valid size in its header)";
        return result;
    }
    if (png && !pngChunksWithinBytes(bytes)) {
        SDL_RWclose(rw);
        result.error = "malformed picture (cut short: a chunk runs past the end, or no IEND)";
        return result;
    }
    if (size->width > maxSide || size->height > maxSide) {
        SDL_RWclose(rw);
        result.error = "picture too large: " + sizeText(size->width, size->height) + " (at most " +
                       sizeText(maxSide, maxSide) + ")";
        return result;
    }
    SDL_Surface* decoded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        result.error = std::string("malformed picture: ") + IMG_GetError();
        return result;
    }
    if (decoded->w != size->width || decoded->h != size->height) {
        SDL_FreeSurface(decoded);
        result.error = "malformed picture (decoded size differs from its header)";
        return result;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) {
        result.error = std::string("cannot convert the picture: ") + SDL_GetError();
        return result;
    }
    double fit = 1;
    if (fitWidth > 0 && fitHeight > 0)
        fit = std::min({1.0, static_cast<double>(fitWidth) / argb->w, static_cast<double>(fitHeight) / argb->h});
    if (fit < 1) {
        int w = std::max(1, static_cast<int>(argb->w * fit)), h = std::max(1, static_cast<int>(argb->h * fit));
        result.picture = toScaledBitmap(argb, w, h);
    } else {
        result.picture = toBitmap(argb);
    }
    SDL_FreeSurface(argb);
    return result;
}

}  // namespace pv
