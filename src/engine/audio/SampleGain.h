// Scaling of 16-bit samples by a gain, clipped to the sample range (gains above 1 amplify).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pv {

void scaleSamples(std::int16_t* samples, std::size_t count, float factor);

}  // namespace pv
