// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The coverage measure of the painting screens, per stroke event: the incremental measure
// (kit/paint/CoverageMeasure) against the plain method (the stroke shape drawn into a fresh
// 1200 x 750 white bitmap and every uncovered point tested), in the same run. A width-100
// brush wanders over a 190,000-pixel area; each figure is the median of the events timed
// just after event 300 or event 3,000. The plain method runs twice: drawing every segment
// afresh (the bitmap renderer's caches off, so its cost grows with the segments drawn), and
// on the retained bitmap renderer, which paints only the newest segment onto its cached
// drawing of the shape but still fills, composes and tests the whole bitmap every time.
// Targets: the incremental measure <= 0.1 ms at both, and >= 100x faster than the plain
// method at event 300.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/render/BitmapRenderer.h"
#include "engine/render/Renderer.h"
#include "kit/paint/CoverageMeasure.h"
#include "kit/paint/Stroke.h"
#include "support/LiteralCoverage.h"

namespace {

using namespace pv;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t Brush = 0x3366CC;
constexpr int TimedEvents = 40;

std::map<std::string, double> medianMs;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A 500 x 380 black rectangle on whole pixels: exactly 190,000 area pixels.
std::shared_ptr<Shape> area() {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x000000);
    s->graphics().drawRect(350, 185, 500, 380);
    s->graphics().endFill();
    return s;
}

// A finger rubbing over the area: short moves, turning a little each time, kept inside.
class Wander {
public:
    Point next() {
        angle_ += std::uniform_real_distribution<double>(-0.6, 0.6)(rng_);
        double step = std::uniform_real_distribution<double>(6, 24)(rng_);
        p_.x += step * std::cos(angle_);
        p_.y += step * std::sin(angle_);
        if (p_.x < 350 || p_.x > 850) angle_ = M_PI - angle_, p_.x = std::clamp(p_.x, 350.0, 850.0);
        if (p_.y < 185 || p_.y > 565) angle_ = -angle_, p_.y = std::clamp(p_.y, 185.0, 565.0);
        return p_;
    }
    Point start() const { return p_; }

private:
    std::mt19937 rng_{7};
    Point p_{600, 375};
    double angle_ = 0.3;
};

template <class Measure>
void perEvent(benchmark::State& state, const char* name) {
    Runtime rt;
    auto shape = area();
    Measure measure(*shape, Brush);
    Stroke stroke(100, Brush);
    Wander finger;
    stroke.startAt(finger.start());
    const int before = static_cast<int>(state.range(0));
    for (int i = 0; i < before; ++i) {
        stroke.extendTo(finger.next());
        measure.update(*stroke.shape());
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stroke.extendTo(finger.next());
        measure.update(*stroke.shape());
        double t = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ms.push_back(t);
        state.SetIterationTime(t / 1000);
    }
    double m = median(ms);
    medianMs[std::string(name) + "/" + std::to_string(before)] = m;
    state.counters["median_ms"] = m;
    state.counters["left"] = measure.left();
}

void BM_IncrementalMeasure(benchmark::State& state) { perEvent<CoverageMeasure>(state, "incremental"); }
void BM_PlainMeasureDrawingAfresh(benchmark::State& state) {
    bitmapRenderer().setCaching(false);
    perEvent<test::LiteralCoverage>(state, "plain, drawn afresh");
    bitmapRenderer().setCaching(true);
}
void BM_PlainMeasureRetained(benchmark::State& state) { perEvent<test::LiteralCoverage>(state, "plain, retained"); }

BENCHMARK(BM_IncrementalMeasure)->Arg(300)->Arg(3000)->Iterations(TimedEvents)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMeasureDrawingAfresh)->Arg(300)->Iterations(TimedEvents)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMeasureRetained)->Arg(300)->Arg(3000)->Iterations(TimedEvents)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout << "\n";
    for (const char* at : {"300", "3000"}) {
        std::string inc = std::string("incremental/") + at;
        if (!medianMs.count(inc)) continue;
        std::cout << "stroke event after event " << at << ": incremental median " << medianMs[inc]
                  << " ms (target <= 0.1 ms)\n";
        for (const char* plain : {"plain, drawn afresh", "plain, retained"}) {
            std::string key = std::string(plain) + "/" + at;
            if (!medianMs.count(key)) continue;
            std::cout << "  " << plain << ": " << medianMs[key] << " ms, the incremental measure "
                      << medianMs[key] / medianMs[inc] << "x faster (target >= 100x against the plain method)\n";
        }
    }
    return 0;
}
