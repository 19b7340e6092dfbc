// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Seeded uniform random source in [0, 1); deterministic for a given seed.
#pragma once

#include <cstdint>
#include <random>

namespace pv {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace pv
