// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/audio/SampleGain.h"

#include <algorithm>
#include <cmath>

namespace pv {

void scaleSamples(std::int16_t* samples, std::size_t count, float factor) {
    if (factor == 1.0f) return;
    // Beyond this every non-zero sample clips anyway; NaN and negatives mean silence.
    constexpr float MaxFactor = 65536.0f;
    factor = factor >= 0 ? std::min(factor, MaxFactor) : 0.0f;
    // Clamp, then truncate: a plain loop the compiler vectorises (it runs on the audio thread
    // for every channel and buffer).
    for (std::size_t i = 0; i < count; ++i) {
        const float v = std::min(std::max(float(samples[i]) * factor, -32768.0f), 32767.0f);
        samples[i] = std::int16_t(std::int32_t(v));
    }
}

}  // namespace pv
