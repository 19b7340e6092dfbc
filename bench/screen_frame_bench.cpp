// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Whole frames of the shipped app on a script: every bench/screens/*.script plays in the
// headless host from the start, and each frame after its line "# measure" (the screen's busiest
// moment) is timed: the tick and the drawing of the whole 1280 x 800 stage. Each script runs
// with the retained renderer and again with the render caches off, in the same run; the
// figures are the median and the 95th percentile frame of each, and their ratio.
//
//   screen_frame_bench                         every script
//   screen_frame_bench --benchmark_filter=hub  one of them
//
// The egg painting (its blurred stroke shapes grown to 300 and to 3,000 segments in three
// colours, and the screen's own script) also runs a third time with the retained renderer
// filtering each stroke shape whole again at every frame, the reference for bringing the
// blur up to date only around the newest segment (a screen script asks for it with a line
// "# blur reference").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "host/App.h"
#include "host/HeadlessHost.h"
#include "host/ScriptRunner.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace {

using namespace pv;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int StepsWhenNothingFollows = 120;

struct ScreenScript {
    std::string name;
    std::string warmUp;   // the lines before "# measure"
    std::string measure;  // the lines after it
    bool blurReference = false;  // also measured with filtered shapes re-filtered whole
};

ScreenScript splitScript(const std::string& name, const std::string& text) {
    ScreenScript s{name, text, ""};
    std::size_t at = s.warmUp.find("\n# measure");
    if (at == std::string::npos) throw std::runtime_error(name + ": no line \"# measure\"");
    s.measure = s.warmUp.substr(s.warmUp.find('\n', at + 1) + 1);
    s.warmUp.resize(at + 1);
    // A script whose screen paints blurred strokes asks for the whole-filter reference.
    s.blurReference = text.find("\n# blur reference\n") != std::string::npos;
    return s;
}

ScreenScript readScript(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ScreenScript s = splitScript(file.string(), text.str());  // the path names it in errors
    s.name = file.stem().string();
    return s;
}

// The egg drawing screen with its paint grown to `segments` segments in three colours (a third
// each, a stroke per colour), measured over the last 60 segments, one each tick.
ScreenScript eggPainting(int segments) {
    std::string script = "wait 100\ntap titlescreen/play_button\nwait 2\n";
    for (int fling = 0; fling < 3; ++fling)
        script += "down 1200 475\nmove 800 475\nmove 400 475\nmove 100 475\nwait 1\nup 100 475\n";
    script += "wait 12\ntap levelSelect/buttons_mc/easter\ntap easter_mc/start\ntap easter_mc/deco/egg_3\n"
              "tap easter_mc/draw/catButton_1\nwait 12\n";
    constexpr int Measured = 60;
    int i = 0;
    auto point = [&i] {
        int x = int(std::lround(540 + 120 * std::sin(i * 0.37)));
        int y = int(std::lround(400 + 160 * std::sin(i * 0.23 + 0.5)));
        ++i;
        return std::to_string(x) + " " + std::to_string(y);
    };
    const int colours[3] = {1, 4, 6};
    for (int c = 0; c < 3; ++c) {
        script += "tap easter_mc/draw/color_mc/b_" + std::to_string(colours[c]) + "\ndown " + point() + "\n";
        for (int k = 0; k < segments / 3; ++k) {
            if (c == 2 && k == segments / 3 - Measured) script += "# measure\n";
            script += "move " + point() + "\n";
        }
        if (c < 2) script += "up " + point() + "\n";
    }
    script += "expect easter_mc/draw/holder_1/draw_holder_1/[2] exists=true\n";
    ScreenScript s = splitScript("eggs_paint_" + std::to_string(segments), script);
    s.blurReference = true;
    return s;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The frame times (ms) of one play of the script.
std::vector<double> playScreen(const ScreenScript& script, bool caching, bool patchFilters = true) {
    fs::path data = fs::temp_directory_path() / ("posy-screen-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    Data::reset();
    Sounds::reset();
    Options opts;
    opts.headless = true;
    opts.artDir = POSY_ART_DIR;
    opts.dataDir = data.string();
    opts.ads = AdsMode::None;
    AppBuild app = buildApp(opts);
    if (!app.runtime) throw std::runtime_error(app.error);
    std::vector<double> ms;
    {
        HeadlessHost host(*app.runtime);
        if (runScriptText(host, script.warmUp, script.name).exitCode != 0) {
            throw std::runtime_error(script.name + ": the warm-up part of the script failed");
        }
        Renderer renderer;
        renderer.setCaching(caching);
        renderer.setFilterPatching(patchFilters);
        Surface target = Surface::argb(1280, 800);
        renderer.render(app.runtime->stage(), target.get());
        auto last = Clock::now();
        host.setTickObserver([&] {
            renderer.render(app.runtime->stage(), target.get());
            auto now = Clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        });
        if (script.measure.find_first_not_of(" \n") == std::string::npos) {
            for (int i = 0; i < StepsWhenNothingFollows; ++i) host.step();
        } else if (runScriptText(host, script.measure, script.name).exitCode != 0) {
            throw std::runtime_error(script.name + ": the measured part of the script failed");
        }
        host.setTickObserver(nullptr);
    }
    app.runtime.reset();
    Sounds::reset();
    fs::remove_all(data);
    return ms;
}

void BM_Screen(benchmark::State& state, const ScreenScript& script) {
    std::vector<double> retained, reference, wholeBlur;
    for (auto _ : state) {
        retained = playScreen(script, true);
        reference = playScreen(script, false);
        if (script.blurReference) wholeBlur = playScreen(script, true, false);
    }
    if (script.blurReference) {
        state.counters["whole_reblur_median_ms"] = percentile(wholeBlur, 0.5);
        state.counters["whole_reblur_p95_ms"] = percentile(wholeBlur, 0.95);
    }
    state.counters["frames"] = static_cast<double>(retained.size());
    state.counters["median_ms"] = percentile(retained, 0.5);
    state.counters["p95_ms"] = percentile(retained, 0.95);
    state.counters["caches_off_median_ms"] = percentile(reference, 0.5);
    state.counters["caches_off_p95_ms"] = percentile(reference, 0.95);
    state.counters["speedup_vs_caches_off"] = percentile(reference, 0.5) / std::max(1e-9, percentile(retained, 0.5));
    state.SetLabel(script.name + " (budget 4 ms a frame)");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(POSY_SOURCE_DIR) / "bench" / "screens")) {
        if (entry.path().extension() == ".script") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    static std::vector<ScreenScript> scripts;
    try {
        for (const auto& f : files) scripts.push_back(readScript(f));
        for (int segments : {300, 3000}) scripts.push_back(eggPainting(segments));
    } catch (const std::exception& e) {
        std::cerr << "screen_frame_bench: " << e.what() << "\n";
        return 2;
    }
    for (const ScreenScript& s : scripts) {
        benchmark::RegisterBenchmark(("BM_Screen/" + s.name).c_str(), BM_Screen, s)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
