// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Renderer speed, each figure against a reference measured in the same run:
// - a hub-like stage (300 vector shapes, 20 text fields, 10 objects moving every frame):
//   the retained renderer's steady frame against the same renderer with caches off, which
//   re-rasterises every object every frame;
// - a painting: a shape growing by one round-capped segment of width 100 per frame, used
//   as the mask of a picture, after 300 and after 3,000 segments (the cost per frame must
//   not grow with the segment count);
// - agreement of the cached and the uncached drawing of the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"

namespace {

using namespace pv;
using Clock = std::chrono::steady_clock;

struct HubScene {
    Stage stage;
    std::vector<DisplayObjectPtr> movers;
    int frame = 0;

    HubScene() {
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 300; ++i) {
            auto s = std::make_shared<Shape>();
            auto& g = s->graphics();
            // Half are buttons and badges: art drawings shared by many instances (an art key
            // names one drawing, so those are drawn from the key's own numbers).
            bool art = i % 2 == 0;
            std::mt19937 artRng(std::uint32_t(i % 40));
            auto& r = art ? artRng : rng;
            auto colour = [&] { return std::uint32_t(unit(r) * 0xFFFFFF); };
            double w = 40 + 120 * unit(r), h = 30 + 90 * unit(r);
            g.lineStyle(2 + 4 * unit(r), colour());
            g.beginFill(colour());
            switch (i % 4) {
            case 0: g.drawRoundRect(-w / 2, -h / 2, w, h, 16); break;
            case 1: g.drawCircle(0, 0, h / 2); break;
            case 2: g.drawEllipse(0, 0, w / 2, h / 2); break;
            default: g.drawPath("M-30 20 C-30 -40 30 -40 30 20 Q0 50 -30 20 Z"); break;
            }
            g.endFill();
            if (art) s->setArtKey("Hub#" + std::to_string(i % 40) + "#1");
            s->setPosition(std::round(1280 * unit(rng)), std::round(800 * unit(rng)));
            stage.addChild(s);
        }
        for (int i = 0; i < 20; ++i) {
            auto t = std::make_shared<TextField>();
            t->setText("Level " + std::to_string(i + 1));
            t->setFontSize(22);
            t->setBold(i % 3 == 0);
            t->setBox(140, 32);
            t->setPosition(std::round(1140 * unit(rng)), std::round(770 * unit(rng)));
            stage.addChild(t);
        }
        for (int i = 0; i < 10; ++i) movers.push_back(stage.childAt(std::size_t(i * 31)));
    }
    void step() {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            double t = frame * 0.05 + double(i);
            movers[i]->setPosition(640 + 500 * std::sin(t), 400 + 300 * std::cos(t * 1.3));
        }
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Milliseconds one call of f takes.
template <class F>
double msOf(F&& f) {
    auto t0 = Clock::now();
    f();
    return msSince(t0);
}

// A hub scene drawn frame after frame by one renderer, after five frames of warm-up.
struct HubRun {
    HubScene scene;
    Renderer renderer;
    Surface target = Surface::argb(1280, 800);

    explicit HubRun(bool caching) {
        renderer.setCaching(caching);
        for (int i = 0; i < 5; ++i) frameMs();
    }
    // Moves the scene on by one frame; the time its drawing takes (ms).
    double frameMs() {
        scene.step();
        return msOf([&] { renderer.render(scene.stage, target.get()); });
    }
};

// Median frame time (ms) of `frames` frames of a hub scene drawn by a renderer.
double hubMedianMs(bool caching, int frames) {
    HubRun run(caching);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) ms.push_back(run.frameMs());
    return median(ms);
}

void BM_HubFrame(benchmark::State& state) {
    bool caching = state.range(0) != 0;
    HubRun run(caching);
    std::vector<double> ms;
    for (auto _ : state) ms.push_back(run.frameMs());
    state.counters["median_ms"] = median(ms);
    if (caching) {
        double reference = hubMedianMs(false, 30);
        state.counters["reference_median_ms"] = reference;
        state.counters["speedup_vs_reference"] = reference / median(ms);
        state.counters["repainted_share"] = run.renderer.stats().repaintedArea / (1280.0 * 800.0);
    }
    state.SetLabel(caching ? "retained" : "reference: caches off");
}
BENCHMARK(BM_HubFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The hub's strip of levels scrolled under the finger: every object moves each frame, by
// a fraction of a pixel too.
void BM_ScrollFrame(benchmark::State& state) {
    bool caching = state.range(0) != 0;
    HubScene scene;
    auto strip = std::make_shared<Container>();
    while (scene.stage.numChildren() > 0) strip->addChild(scene.stage.childAt(0));
    scene.stage.addChild(strip);
    Renderer r;
    r.setCaching(caching);
    Surface target = Surface::argb(1280, 800);
    std::vector<double> ms;
    double x = 0;
    for (auto _ : state) {
        x -= 7.3;
        strip->setX(std::fmod(x, 400.0));
        ms.push_back(msOf([&] { r.render(scene.stage, target.get()); }));
    }
    state.counters["median_ms"] = median(ms);
    state.SetLabel(caching ? "retained" : "reference: caches off");
}
BENCHMARK(BM_ScrollFrame)->Arg(1)->Arg(0)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Painting {
    Stage stage;
    std::shared_ptr<Shape> stroke = std::make_shared<Shape>();
    std::mt19937 rng{9};
    Point pen{600, 375};

    Painting() {
        auto picture = std::make_shared<BitmapData>(1200, 750, false, 0xFF3366AA);
        for (int y = 0; y < 750; y += 50) picture->fillRect(Rect::of(0, y, 1200, 25), 0xFFEECC44);
        auto target = std::make_shared<Bitmap>(picture, true);
        auto layer = std::make_shared<Container>();
        layer->setCacheAsBitmap(true);
        layer->addChild(stroke);
        target->setCacheAsBitmap(true);
        target->setMask(layer);
        stage.addChild(target);
        stage.addChild(layer);
        // The stroke starts with a sweep over the whole picture, so the painted area (and
        // with it the work of composing the masked picture) is the same at 300 and at 3,000
        // segments: what is left to compare is the segment count.
        auto& g = stroke->graphics();
        g.lineStyle(100, 0x000000);
        g.moveTo(0, 0);
        g.lineTo(1200, 750);
        g.lineTo(1200, 0);
        g.lineTo(0, 750);
        g.moveTo(pen.x, pen.y);
    }
    // One pointer move of a finger rubbing over the picture.
    void addSegment() {
        std::uniform_real_distribution<double> step(-40, 40);
        pen.x = std::clamp(pen.x + step(rng), 0.0, 1200.0);
        pen.y = std::clamp(pen.y + step(rng), 0.0, 750.0);
        stroke->graphics().lineTo(pen.x, pen.y);
    }
};

// Segments painted before the measured frames, and caches on (1) or off (0).
void paintingCases(benchmark::internal::Benchmark* b) {
    b->Args({300, 1})->Args({3000, 1})->Args({300, 0})->Args({3000, 0});
}

void BM_PaintingFrame(benchmark::State& state) {
    bool caching = state.range(1) != 0;
    Painting p;
    Renderer r;
    r.setCaching(caching);
    Surface target = Surface::argb(1280, 800);
    for (int i = 0; i < state.range(0); ++i) {
        p.addSegment();
        if (caching && i % 50 == 0) r.render(p.stage, target.get());
    }
    r.render(p.stage, target.get());
    std::vector<double> ms;
    for (auto _ : state) {
        p.addSegment();
        ms.push_back(msOf([&] { r.render(p.stage, target.get()); }));
    }
    state.counters["median_ms"] = median(ms);
    state.counters["segments"] = double(p.stroke->graphics().commands().size() - 3);
    state.SetLabel(caching ? "retained" : "reference: caches off");
}
BENCHMARK(BM_PaintingFrame)->Apply(paintingCases)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

// The coverage measure of a paint step: after each new segment the stroke shape alone is
// drawn into a fresh opaque white 1200 x 750 bitmap (BitmapData::draw keeps the shape's
// drawing and paints only the new segment), against drawing it with caches off.
void BM_MeasureDraw(benchmark::State& state) {
    bool caching = state.range(1) != 0;
    Painting p;
    for (int i = 0; i < state.range(0); ++i) p.addSegment();
    Renderer reference;
    reference.setCaching(false);
    std::vector<double> ms;
    for (auto _ : state) {
        p.addSegment();
        auto t0 = Clock::now();
        BitmapData measure(1200, 750, false, 0xFFFFFFFF);
        if (caching) {
            measure.draw(*p.stroke);
        } else {
            cairo_surface_t* s = cairo_image_surface_create_for_data(measure.data(), CAIRO_FORMAT_ARGB32, 1200, 750,
                                                                     measure.stride());
            reference.draw(*p.stroke, s, {}, 2);
            cairo_surface_destroy(s);
        }
        benchmark::DoNotOptimize(measure.getPixel(600, 375));
        ms.push_back(msSince(t0));  // the bitmap is freed outside the measure
    }
    state.counters["median_ms"] = median(ms);
    state.SetLabel(caching ? "BitmapData::draw" : "reference: caches off");
}
BENCHMARK(BM_MeasureDraw)->Apply(paintingCases)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// Agreement of the cached and uncached drawings of the hub scene after 20 frames.
void BM_CachedAgreesWithUncached(benchmark::State& state) {
    double differing = 0;
    int largest = 0;
    for (auto _ : state) {
        HubScene a, b;
        Renderer cached, fresh;
        fresh.setCaching(false);
        Surface sa = Surface::argb(1280, 800), sb = Surface::argb(1280, 800);
        for (int i = 0; i < 20; ++i) {
            a.step();
            b.step();
            cached.render(a.stage, sa.get(), 0.8, 0, 0);
            fresh.render(b.stage, sb.get(), 0.8, 0, 0);
        }
        cairo_surface_flush(sa.get());
        cairo_surface_flush(sb.get());
        const auto* pa = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sa.get()));
        const auto* pb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sb.get()));
        long n = 0;
        for (int i = 0; i < 1280 * 800; ++i) {
            if (pa[i] == pb[i]) continue;
            ++n;
            for (int sh = 0; sh < 32; sh += 8)
                largest = std::max(largest, std::abs(int((pa[i] >> sh) & 0xFF) - int((pb[i] >> sh) & 0xFF)));
        }
        differing = double(n) / (1280.0 * 800.0);
    }
    state.counters["differing_pixel_share"] = differing;
    state.counters["largest_channel_difference"] = largest;
}
BENCHMARK(BM_CachedAgreesWithUncached)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
