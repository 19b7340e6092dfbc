// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Reads the header of a WAV file: its format and the length of its sound, without loading
// the samples. A broken file gives an error naming the file and what is wrong.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <variant>

namespace pv {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint64_t frames = 0;  // samples per channel
    double lengthMs() const { return sampleRate > 0 ? double(frames) * 1000.0 / sampleRate : 0; }
};

struct WavError {
    std::string message;
};

std::variant<WavInfo, WavError> readWavInfo(const std::string& path);
// The same from a stream of fileSize bytes; path names it in messages.
std::variant<WavInfo, WavError> readWavInfo(std::istream& in, std::uint64_t fileSize, const std::string& path);

}  // namespace pv
