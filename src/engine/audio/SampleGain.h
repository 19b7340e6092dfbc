// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Scaling of 16-bit samples by a gain, clipped to the sample range (gains above 1 amplify).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace pv {

// The gain a channel or the global volume takes: NaN, infinite and negative gains are 0.
inline double sanitizeGain(double g) { return std::isfinite(g) && g > 0 ? g : 0; }

void scaleSamples(std::int16_t* samples, std::size_t count, float factor);

}  // namespace pv
