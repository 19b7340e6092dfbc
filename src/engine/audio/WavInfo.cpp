// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/audio/WavInfo.h"

#include <array>
#include <cstring>
#include <fstream>

#include "engine/base/BoundedFile.h"

namespace pv {

namespace {

// Built byte by byte, so the result depends on neither the host's byte order nor the pointer's
// alignment.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

}  // namespace

std::variant<WavInfo, WavError> readWavInfo(const std::string& path) {
    // A directory opens as a stream that reads nothing, and a FIFO would block the open.
    if (std::string kind = notARegularFile(path); !kind.empty()) return WavError{path + ": " + kind};
    std::ifstream in(path, std::ios::binary);
    if (!in) return WavError{path + ": cannot open the file"};
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    // A pipe or a device has no end to seek to.
    if (end < 0) return WavError{path + ": not a regular file"};
    in.seekg(0);
    return readWavInfo(in, static_cast<std::uint64_t>(end), path);
}

std::variant<WavInfo, WavError> readWavInfo(std::istream& in, std::uint64_t fileSize, const std::string& path) {
    auto fail = [&](const std::string& what) { return WavError{path + ": " + what}; };

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()))
        return fail("too short for a WAV header");
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    WavInfo info;
    std::uint16_t format = 0;
    int blockAlign = 0;
    bool haveFormat = false;
    // The first chunk follows the RIFF tag, a size field that is not checked, and the WAVE tag.
    std::uint64_t pos = 12;
    while (pos + 8 <= fileSize) {
        std::array<unsigned char, 8> head{};
        in.seekg(std::streamoff(pos));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        // Widened to 64 bits so that adding a size near the 32-bit maximum to the position cannot
        // wrap.
        const std::uint64_t size = le32(head.data() + 4);
        const std::uint64_t body = pos + 8;
        const std::string id(reinterpret_cast<const char*>(head.data()), 4);
        if (body + size > fileSize)
            return fail("chunk \"" + id + "\" at byte " + std::to_string(pos) +
                        " runs past the end of the file");
        if (id == "fmt ") {
            // A longer format chunk is accepted; its bytes past the first 16 are skipped by the
            // next seek.
            if (size < 16) return fail("format chunk too short");
            std::array<unsigned char, 16> fmt{};
            in.read(reinterpret_cast<char*>(fmt.data()), fmt.size());
            format = le16(fmt.data());
            info.channels = le16(fmt.data() + 2);
            // A rate above 2147483647 turns negative here and is refused once the data chunk is
            // reached.
            info.sampleRate = int(le32(fmt.data() + 4));
            blockAlign = le16(fmt.data() + 12);
            info.bitsPerSample = le16(fmt.data() + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("data chunk before the format chunk");
            if (format != FormatPcm && format != FormatFloat && format != FormatExtensible)
                return fail("unsupported sample format " + std::to_string(format));
            if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign <= 0 ||
                info.bitsPerSample <= 0)
                return fail("invalid format (channels, rate, block size or sample size is 0)");
            // A trailing partial block is dropped. For example, 176400 bytes in blocks of 4 give
            // 44100 frames, which is 1000 ms at 44100 Hz.
            info.frames = size / std::uint64_t(blockAlign);
            return info;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next chunk starts at 26.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace pv
