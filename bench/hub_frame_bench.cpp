// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A steady frame of the real hub: the shipped art on the root clip's frame "LS", the level
// strip auto-scrolling, the avatar shown, the music playing in the headless sound backend.
// One frame is the clock step (sound ends, timers), the tick (the sweep, the music's volume
// follow) and the drawing of the whole 1280 x 800 stage. The figure is the median frame
// time with the retained renderer, set against the same frame with the renderer's caches
// off, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/art/ArtLoader.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Config.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "host/HeadlessSound.h"
#include "host/Registration.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace {

using namespace pv;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct HubApp {
    fs::path dataDir = fs::temp_directory_path() / ("posy-hub-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(1);

    HubApp() {
        Data::reset();
        Sounds::reset();
        Services& s = rt->services();
        s.config = std::make_unique<Config>();
        s.sound = std::make_unique<HeadlessSound>(*rt, POSY_ART_DIR);
        s.stores = std::make_unique<StoreService>(dataDir, s.trace);
        s.app = std::make_unique<AppControl>();
        s.urls = std::make_unique<RecordingUrlOpener>(s.trace);
        registerGameClasses(rt->classes());
        ArtLoadResult art = loadArtDirectory(POSY_ART_DIR, rt->art(), rt->classes().names());
        if (!art.ok) throw std::runtime_error(art.error);
        ClipPtr root = rt->startDocument("Root");
        if (!root) throw std::runtime_error("the shipped art did not start");
        root->gotoAndStop(2);
        root->gotoAndStop("LS");
        for (int i = 0; i < 5; ++i) tick();
    }
    ~HubApp() {
        rt.reset();
        Sounds::reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    void tick() {
        rt->advanceTime(1.0 / 30);
        rt->tick();
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Frame times (ms) of a steady hub: tick and drawing.
std::vector<double> hubFrames(HubApp& app, Renderer& r, Surface& target, int frames) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        app.tick();
        r.render(app.rt->stage(), target.get());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return ms;
}

void BM_HubSteadyFrame(benchmark::State& state) {
    bool caching = state.range(0) != 0;
    HubApp app;
    Renderer r;
    r.setCaching(caching);
    Surface target = Surface::argb(1280, 800);
    hubFrames(app, r, target, 10);  // caches warm, the sweep under way
    std::vector<double> ms;
    for (auto _ : state) {
        auto frame = hubFrames(app, r, target, 1);
        ms.push_back(frame[0]);
    }
    state.counters["median_ms"] = median(ms);
    if (caching) {
        HubApp refApp;
        Renderer reference;
        reference.setCaching(false);
        hubFrames(refApp, reference, target, 5);
        double refMedian = median(hubFrames(refApp, reference, target, 60));
        state.counters["reference_median_ms"] = refMedian;
        state.counters["speedup_vs_reference"] = refMedian / median(ms);
        state.counters["repainted_share"] = r.stats().repaintedArea / (1280.0 * 800.0);
    }
    state.SetLabel(caching ? "retained" : "reference: caches off");
}
BENCHMARK(BM_HubSteadyFrame)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
