// Whole frames of the shipped app on a script: every bench/screens/*.script plays in the
// headless host from the start, and each frame after its line "# measure" (the screen's busiest
// moment) is timed: the tick and the drawing of the whole 1280 x 800 stage. Each script runs
// with the retained renderer and again with the render caches off, in the same run; the
// figures are the median and the 95th percentile frame of each, and their ratio.
//
//   screen_frame_bench                         every script
//   screen_frame_bench --benchmark_filter=hub  one of them
//
// Screens whose game has no art of its own yet are played on a test fixture instead: its
// symbols join the shipped art and its game symbol takes the activity's place on the root
// frame (see fixtureScreens below).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/art/ArtLoader.h"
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
    std::function<void(Runtime&)> setUp;  // changes to the art before the script plays
};

ScreenScript splitScript(const std::string& name, const std::string& text) {
    ScreenScript s{name, text, "", {}};
    std::size_t at = s.warmUp.find("\n# measure");
    if (at == std::string::npos) throw std::runtime_error(name + ": no line \"# measure\"");
    s.measure = s.warmUp.substr(s.warmUp.find('\n', at + 1) + 1);
    s.warmUp.resize(at + 1);
    return s;
}

ScreenScript readScript(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return splitScript(file.stem().string(), text.str());
}

// Puts a fixture's game on a root frame: every symbol of the fixture but its "Root" joins
// the art under the prefix "Fixture", and the game symbol replaces what the frame shows.
std::function<void(Runtime&)> placeFixture(const std::string& dir, const std::string& game, int rootFrame) {
    return [=](Runtime& rt) {
        ArtLibrary fixture;
        ArtLoadResult loaded = loadArtDirectory(std::string(POSY_SOURCE_DIR) + "/" + dir, fixture, rt.classes().names());
        if (!loaded.ok) throw std::runtime_error(loaded.error);
        auto& symbols = rt.art().mutableSymbols();
        for (auto [id, symbol] : fixture.symbols()) {
            if (id == "Root") continue;
            for (auto& layer : symbol.layers)
                for (auto& kf : layer.keyframes)
                    for (auto& inst : kf.instances) inst.symbol = "Fixture" + inst.symbol;
            symbol.id = "Fixture" + id;
            symbols[symbol.id] = symbol;
        }
        for (auto& layer : symbols["Root"].layers)
            for (auto& kf : layer.keyframes)
                if (kf.start == rootFrame && kf.span == 1 && !kf.instances.empty()) {
                    InstanceDef placed;
                    placed.symbol = "Fixture" + game;
                    placed.name = "game";
                    kf.instances = {placed};
                }
    };
}

// The paint step of the care fixture (a BathEngine: a stroke event every tick, the picture
// revealed through the paint layer), the step 1 drag done first; measured while the brush
// laps the picture around the area, a move every tick, so the step goes on.
ScreenScript careFixturePaint() {
    std::string script =
        "wait 100\ntap titlescreen/play_button\nwait 2\ntap levelSelect/buttons_mc/play_1\nwait 2\n"
        "down 200 600\nmove 400 400\nmove 1000 600\nmove 600 400\nmove 1000 600\nup 1000 600\nwait 3s\n"
        "down 150 650\nmove 420 220\n# measure\n";
    const int corners[5][2] = {{420, 220}, {780, 220}, {780, 480}, {420, 480}, {420, 220}};
    for (int lap = 0; lap < 2; ++lap)
        for (int side = 0; side < 4; ++side)
            for (int i = 1; i <= 12; ++i) {
                double t = i / 12.0;
                int x = int(corners[side][0] + t * (corners[side + 1][0] - corners[side][0]));
                int y = int(corners[side][1] + t * (corners[side + 1][1] - corners[side][1]));
                script += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
            }
    script += "expect game/drawTool_2 visible=true x=420 y=220\n";  // still held, still painting
    ScreenScript s = splitScript("care_fixture_paint", script);
    s.setUp = placeFixture("tests/fixtures/art/care", "CareGame", 7);
    return s;
}

std::vector<ScreenScript> fixtureScreens() { return {careFixturePaint()}; }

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
    if (script.setUp) script.setUp(*app.runtime);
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
        for (auto& s : fixtureScreens()) scripts.push_back(std::move(s));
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
