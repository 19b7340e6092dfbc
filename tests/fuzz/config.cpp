// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The publisher's configuration file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Config.h"

// Gives the input bytes to the configuration parser as a view and ignores what it returns.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pv::parseConfig(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}
