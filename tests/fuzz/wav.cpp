// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The WAV header reader that gives each sound asset its length.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/audio/WavInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    pv::readWavInfo(in, size, "fuzz.wav");
    return 0;
}
