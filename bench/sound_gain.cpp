// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The cost of the mixer's per-channel gain (scale and clip 16-bit samples), against copying
// the same buffer: one mixer buffer of 1024 stereo frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

#include "MedianReporter.h"
#include "engine/audio/SampleGain.h"

namespace {

constexpr std::size_t Samples = 1024 * 2;

std::vector<std::int16_t> buffer() {
    std::vector<std::int16_t> b(Samples);
    for (std::size_t i = 0; i < Samples; ++i) b[i] = std::int16_t((i * 7919) % 65536 - 32768);
    return b;
}

// Reference: copying the buffer, as the mixer does for every channel that has effects.
void CopyBuffer(benchmark::State& state) {
    auto src = buffer();
    std::vector<std::int16_t> dst(Samples);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), Samples * sizeof(std::int16_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyBuffer)->Repetitions(9)->ReportAggregatesOnly(true);

// Copy plus the gain: an amplifying factor, so many samples clip.
void CopyAndAmplify(benchmark::State& state) {
    auto src = buffer();
    std::vector<std::int16_t> dst(Samples);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), Samples * sizeof(std::int16_t));
        pv::scaleSamples(dst.data(), Samples, 5.0f);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyAndAmplify)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return pv::bench::runWithMedians(argc, argv, [](pv::bench::Medians& m) {
        if (m.count("CopyBuffer") && m.count("CopyAndAmplify") && m["CopyBuffer"] > 0)
            std::cout << "\ngain over one buffer of 1024 stereo frames: median " << m["CopyAndAmplify"]
                      << " ns, copy alone " << m["CopyBuffer"] << " ns, ratio " << m["CopyAndAmplify"] / m["CopyBuffer"]
                      << "\n";
    });
}
