// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Reading numbers stored most significant byte first, as picture formats store them.
#pragma once

#include <cstdint>

namespace pv {

// The `bytes` bytes at p (at most four) as one big-endian number.
inline std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

}  // namespace pv
