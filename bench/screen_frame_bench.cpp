// Whole frames of the shipped app on a script: every bench/screens/*.script plays in the
// headless host from the start, and each frame after its line "# measure" (the screen's busiest
// moment) is timed: the tick and the drawing of the whole 1280 x 800 stage. Each script runs
// with the retained renderer and again with the render caches off, in the same run; the
// figures are the median and the 95th percentile frame of each, and their ratio.
//
//   screen_frame_bench                         every script
//   screen_frame_bench --benchmark_filter=hub  one of them
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
};

ScreenScript readScript(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ScreenScript s{file.stem().string(), text.str(), ""};
    std::size_t at = s.warmUp.find("\n# measure");
    if (at == std::string::npos) throw std::runtime_error(file.string() + ": no line \"# measure\"");
    s.measure = s.warmUp.substr(s.warmUp.find('\n', at + 1) + 1);
    s.warmUp.resize(at + 1);
    return s;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The frame times (ms) of one play of the script.
std::vector<double> playScreen(const ScreenScript& script, bool caching) {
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
    std::vector<double> retained, reference;
    for (auto _ : state) {
        retained = playScreen(script, true);
        reference = playScreen(script, false);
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
