// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/audio/OggInfo.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace pv {

namespace {

constexpr std::uint64_t MaxOggBytes = 16u << 20;  // a spoken prompt is tens of kilobytes

std::uint64_t little(const std::string& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

bool pageAt(const std::string& b, std::size_t at) {
    return at + 27 <= b.size() && b.compare(at, 4, "OggS") == 0 && b[at + 4] == 0;
}

}  // namespace

std::variant<WavInfo, WavError> readOggInfo(const std::string& b, const std::string& path) {
    auto fail = [&](const std::string& what) { return WavError{path + ": " + what}; };
    if (!pageAt(b, 0)) return fail("not an Ogg file");
    const std::size_t segments = static_cast<unsigned char>(b[26]);
    const std::size_t packet = 27 + segments;
    // The first packet: 1 "vorbis", version (4 bytes), channels (1), sample rate (4).
    if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0)
        return fail("not an Ogg Vorbis file");
    WavInfo info;
    info.channels = static_cast<unsigned char>(b[packet + 11]);
    info.sampleRate = static_cast<int>(little(b, packet + 12, 4));
    info.bitsPerSample = 16;
    if (info.channels < 1 || info.sampleRate < 1 || info.sampleRate > 384000) return fail("bad channels or rate");
    // The last page's granule position is the number of samples per channel.
    for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (pageAt(b, at) && (static_cast<unsigned char>(b[at + 5]) & 4)) {
            std::uint64_t granule = little(b, at + 6, 8);
            if (granule == ~std::uint64_t(0) || granule > std::uint64_t(info.sampleRate) * 3600)
                return fail("bad length");
            info.frames = granule;
            return info;
        }
        if (at == 0) break;
    }
    return fail("cut short (no last page)");
}

std::variant<WavInfo, WavError> readOggInfo(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return WavError{path + ": no such file"};
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MaxOggBytes) return WavError{path + ": too large or unreadable"};
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return WavError{path + ": cannot be read"};
    return readOggInfo(bytes, path);
}

}  // namespace pv
