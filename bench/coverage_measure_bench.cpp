// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The coverage measure of the painting screens, per stroke event: the incremental measure
// (kit/paint/CoverageMeasure) against the plain method (the stroke shape drawn into a fresh
// 1200 x 750 white bitmap and every uncovered point tested), in the same run. A width-100
// brush wanders over an area; each figure is the median of the events timed just after event
// 300 (over 190,000 pixels) or event 3,000 (over 784,000 pixels, so that the area is still
// not finished there: the counter "left" says how much of it is uncovered). The plain method runs twice: drawing every segment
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

// A black rectangle on whole pixels, the area to cover.
struct Area {
    int x, y, w, h;
};
// 500 x 380 (190,000 pixels) for the short stroke; 1120 x 700 (784,000) for the long one,
// which a brush does not cover in 3,000 events.
Area areaFor(int events) { return events <= 300 ? Area{350, 185, 500, 380} : Area{40, 25, 1120, 700}; }

std::shared_ptr<Shape> areaShape(const Area& a) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x000000);
    s->graphics().drawRect(a.x, a.y, a.w, a.h);
    s->graphics().endFill();
    return s;
}

// A finger rubbing over the area: short moves, turning a little each time, kept inside.
class Wander {
public:
    explicit Wander(const Area& a) : a_(a), p_{a.x + a.w / 2.0, a.y + a.h / 2.0} {}
    Point next() {
        angle_ += std::uniform_real_distribution<double>(-0.6, 0.6)(rng_);
        double step = std::uniform_real_distribution<double>(6, 24)(rng_);
        p_.x += step * std::cos(angle_);
        p_.y += step * std::sin(angle_);
        const double l = a_.x, r = a_.x + a_.w, t = a_.y, b = a_.y + a_.h;
        if (p_.x < l || p_.x > r) angle_ = M_PI - angle_, p_.x = std::clamp(p_.x, l, r);
        if (p_.y < t || p_.y > b) angle_ = -angle_, p_.y = std::clamp(p_.y, t, b);
        return p_;
    }
    Point start() const { return p_; }

private:
    Area a_;
    std::mt19937 rng_{7};
    Point p_;
    double angle_ = 0.3;
};

template <class Measure>
void perEvent(benchmark::State& state, const char* name) {
    Runtime rt;
    const int before = static_cast<int>(state.range(0));
    const Area area = areaFor(before);
    auto shape = areaShape(area);
    Measure measure(*shape, Brush);
    Stroke stroke(100, Brush);
    Wander finger(area);
    stroke.startAt(finger.start());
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
