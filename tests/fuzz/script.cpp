// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The automation script parser: every line is checked before anything runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pv::ParsedScript s = pv::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    for (const pv::ScriptCommand& c : s.commands)
        if (c.ticks < 0 || c.ticks > pv::MaxScriptTicks || c.seconds < 0 || c.seconds > pv::MaxScriptSeconds)
            std::abort();  // a value past the documented bounds got through
    return 0;
}
