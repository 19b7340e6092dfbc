// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/SampleGain.h"

namespace pv {
namespace {

TEST(SampleGain, AmplifiesAttenuatesAndClips) {
    struct Case {
        float factor;
        std::int16_t in, out;
    } cases[] = {
        {1, 1234, 1234},       {0.5f, 1000, 500},      {5, 1000, 5000},
        {2, 20000, 32767},     {2, -20000, -32768},    {0, -32768, 0},
        {-1, 1000, 0},         {std::numeric_limits<float>::infinity(), 3, 32767},
        {std::nanf(""), 1000, 0},
    };
    for (auto& c : cases) {
        std::int16_t s = c.in;
        scaleSamples(&s, 1, c.factor);
        EXPECT_EQ(s, c.out) << "factor " << c.factor << " on " << c.in;
    }
}

}  // namespace
}  // namespace pv
