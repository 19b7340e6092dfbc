// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Whole frames of the shipped app at its busy moments: every bench/screens/*.script plays in
// the headless host from the start, and only the frames of its measured sections are timed:
// the tick and the drawing of the whole 1280 x 800 stage, on one core. A line
// "# measure NAME" starts a section, "# rest" ends it (frames between sections are played but
// not timed); a section runs to the next such line or the script's end. Every section is one
// benchmark, BM_Screen/<script>/<section>, with the counters median_ms, p99_ms and max_ms.
//
// Two references are measured in the same run: the same frames with the render caches off,
// and the physical floor, one copy of a full 1280 x 800 frame (what any frame costs a window
// at the least). After the run every figure is printed beside its budget (median 1 ms,
// p99 4 ms, max 8 ms) and marked OVER when it misses it; a section named "popup" or
// "popup_WHAT" (a reward or end panel from the moment it begins to appear until its animation
// ends) is also set against the median frame of the script's other sections (target: its
// worst frame within 2x; the counter worst_vs_screen_median). A script's line
// "# options: ..." gives the app's --seed, --ads and --language for it, as it does for the
// playthrough tests that play the same scripts.
//
//   screen_frame_bench                           every script
//   screen_frame_bench --benchmark_filter=hub    some of them
//   screen_frame_bench --short                   each section's first frames only, the form
//                                                ./test runs so the program cannot rot
//   valgrind --tool=callgrind --instr-atstart=no screen_frame_bench --callgrind
//                                                instructions per frame (see
//                                                bench/callgrind_frames.py, which runs it)
//
// The egg painting (its blurred stroke shapes grown to 300 and to 3,000 segments in three
// colours, and the screen's own script) also runs with the retained renderer filtering each
// stroke shape whole again at every frame, the reference for bringing the blur up to date
// only around the newest segment (a screen script asks for it with a line
// "# blur reference").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define POSY_HAVE_CALLGRIND 1
#endif

#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "host/App.h"
#include "host/HeadlessHost.h"
#include "host/Options.h"
#include "host/ScriptRunner.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace {

using namespace pv;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int StepsWhenNothingFollows = 120;
constexpr int ShortFrames = 8;  // --short: frames drawn per section
constexpr double BudgetMedian = 1, BudgetP99 = 4, BudgetMax = 8;

bool shortForm = false;
bool underCallgrind = false;

// A stretch of the script: played, and timed when it belongs to a section.
struct Chunk {
    std::string text;
    std::string section;  // empty: played, not timed
};

// A reward or end panel's section: "popup", or "popup_" and what it rewards.
bool isPopup(const std::string& section) { return section == "popup" || section.rfind("popup_", 0) == 0; }

struct ScreenScript {
    std::string name;
    std::vector<Chunk> chunks;   // the first is the warm-up before any section
    bool blurReference = false;  // also measured with filtered shapes re-filtered whole
    Options options;             // the app's seed, adverts and language (its "# options:" line)
    std::vector<std::string> sections() const {
        std::vector<std::string> out;
        for (const auto& c : chunks)
            if (!c.section.empty() && std::find(out.begin(), out.end(), c.section) == out.end())
                out.push_back(c.section);
        return out;
    }
};

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(" \t"));
    s.erase(s.find_last_not_of(" \t\r") + 1);
    return s;
}

ScreenScript splitScript(const std::string& name, const std::string& text) {
    ScreenScript s;
    s.name = name;
    s.chunks.push_back(Chunk{});
    s.options.ads = AdsMode::None;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# options:", 0) == 0) {
            std::vector<std::string> words;
            std::istringstream given(line.substr(10));
            for (std::string w; given >> w;) words.push_back(w);
            OptionsResult parsed = parseOptions(words);
            if (!parsed.ok()) throw std::runtime_error(name + ": " + parsed.error);
            s.options = parsed.options;
            if (!s.options.ads) s.options.ads = AdsMode::None;
        }
        if (line.rfind("# measure", 0) == 0) {
            std::string section = trimmed(line.substr(9));
            s.chunks.push_back({"", section.empty() ? "busy" : section});
        } else if (trimmed(line) == "# rest") {
            s.chunks.push_back({"", ""});
        } else {
            if (trimmed(line) == "# blur reference") s.blurReference = true;
            s.chunks.back().text += line + "\n";
        }
    }
    if (s.sections().empty()) throw std::runtime_error(name + ": no line \"# measure\"");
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
        script += "down 1200 490\nmove 800 490\nmove 400 490\nmove 100 490\nwait 1\nup 100 490\n";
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
            if (c == 2 && k == segments / 3 - Measured) script += "# measure painting\n";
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
    // Nearest rank: the smallest value with at least p of the values at or below it.
    auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

struct Figures {
    double median = 0, p99 = 0, max = 0;
    std::size_t frames = 0;
};

Figures figuresOf(const std::vector<double>& ms) {
    return {percentile(ms, 0.5), percentile(ms, 0.99), ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()),
            ms.size()};
}

using SectionTimes = std::map<std::string, std::vector<double>>;

enum class Mode { Retained, CachesOff, WholeReblur };

// One play of the script: the frame times (ms) of each section.
SectionTimes playScreen(const ScreenScript& script, Mode mode) {
    fs::path data = fs::temp_directory_path() / ("posy-screen-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    Data::reset();
    Sounds::reset();
    Options opts = script.options;
    opts.headless = true;
    opts.artDir = POSY_ART_DIR;
    opts.dataDir = data.string();
    AppBuild app = buildApp(opts);
    if (!app.runtime) throw std::runtime_error(app.error);
    SectionTimes times;
    {
        HeadlessHost host(*app.runtime);
        Renderer renderer;
        renderer.setCaching(mode != Mode::CachesOff);
        renderer.setFilterPatching(mode != Mode::WholeReblur);
        Surface target = Surface::argb(1280, 800);
        // The way to the first busy moment is drawn untimed as well, so that what the screens
        // passed on the way left in the caches is there as in the app (skipped as the frames
        // between sections are).
        if (!shortForm && mode != Mode::CachesOff)
            host.setTickObserver([&] { renderer.render(app.runtime->stage(), target.get()); });
        if (runScriptText(host, script.chunks.front().text, script.name).exitCode != 0)
            throw std::runtime_error(script.name + ": the warm-up part of the script failed");
        renderer.render(app.runtime->stage(), target.get());
        std::vector<double>* into = nullptr;
        std::string currentSection;
        std::size_t drawnInSection = 0;
        auto last = Clock::now();
        host.setTickObserver([&] {
            // Frames between sections are drawn untimed, so the retained renderer's caches live
            // on as in the app; with the caches off, and in the short form, they are skipped.
            if (!into && (shortForm || mode == Mode::CachesOff)) return;
            if (shortForm && drawnInSection >= ShortFrames) return;
            renderer.render(app.runtime->stage(), target.get());
            auto now = Clock::now();
            if (into) {
                into->push_back(std::chrono::duration<double, std::milli>(now - last).count());
                ++drawnInSection;
#ifdef POSY_HAVE_CALLGRIND
                if (underCallgrind) {
                    // One dump per frame: its instructions since the last dump, named by section.
                    std::string what = "frame " + script.name + "/" + currentSection;
                    CALLGRIND_DUMP_STATS_AT(what.c_str());
                }
#endif
            }
            last = now;
        });
        for (std::size_t i = 1; i < script.chunks.size(); ++i) {
            const Chunk& c = script.chunks[i];
            into = c.section.empty() ? nullptr : &times[c.section];
            currentSection = c.section;
            drawnInSection = 0;
#ifdef POSY_HAVE_CALLGRIND
            if (underCallgrind && into) {
                CALLGRIND_ZERO_STATS;
                CALLGRIND_START_INSTRUMENTATION;
            }
#endif
            last = Clock::now();
            if (c.text.find_first_not_of(" \n") == std::string::npos) {
                for (int k = 0; k < StepsWhenNothingFollows; ++k) host.step();
            } else if (runScriptText(host, c.text, script.name).exitCode != 0) {
                throw std::runtime_error(script.name + ": the script failed in its part " + std::to_string(i) +
                                         (c.section.empty() ? "" : " (section " + c.section + ")"));
            }
#ifdef POSY_HAVE_CALLGRIND
            if (underCallgrind && into) {
                CALLGRIND_STOP_INSTRUMENTATION;
                CALLGRIND_ZERO_STATS;  // what follows the section's last frame is not a frame's
            }
#endif
        }
        host.setTickObserver(nullptr);
    }
    app.runtime.reset();
    Sounds::reset();
    fs::remove_all(data);
    return times;
}

// One copy of a whole 1280 x 800 frame: the least any frame costs on its way to a window.
Figures fullFrameCopy() {
    Surface from = Surface::argb(1280, 800), to = Surface::argb(1280, 800);
    cairo_surface_flush(from.get());
    unsigned char* src = cairo_image_surface_get_data(from.get());
    unsigned char* dst = cairo_image_surface_get_data(to.get());
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(from.get())) * 800;
    std::memset(src, 0x7f, bytes);
    std::vector<double> ms;
    for (int i = 0; i < (shortForm ? 20 : 200); ++i) {
        src[i % bytes] = static_cast<unsigned char>(i);  // a frame that differs from the last
        auto t0 = Clock::now();
        std::memcpy(dst, src, bytes);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return figuresOf(ms);
}

struct Result {
    Figures retained, cachesOff, wholeReblur;
    bool hasReblur = false;
};
std::map<std::string, Result> results;  // by "<script>/<section>"
std::map<std::string, SectionTimes> retainedRuns, cachesOffRuns, reblurRuns;  // by script
Figures floorCopy;

// The median frame of a script's sections other than its pop-ups (0 when it has none).
double screenMedian(const SectionTimes& times) {
    std::vector<double> rest;
    for (const auto& [section, ms] : times)
        if (!isPopup(section)) rest.insert(rest.end(), ms.begin(), ms.end());
    return percentile(rest, 0.5);
}

void setCounters(benchmark::State& state, const std::string& prefix, const Figures& f) {
    state.counters[prefix + "median_ms"] = f.median;
    state.counters[prefix + "p99_ms"] = f.p99;
    state.counters[prefix + "max_ms"] = f.max;
}

// Plays a script once per mode (once per script, however many sections it has) and reports
// one of its sections.
void BM_Screen(benchmark::State& state, const ScreenScript* script, const std::string& section) {
    for (auto _ : state) {
        if (!retainedRuns.count(script->name)) {
            retainedRuns[script->name] = playScreen(*script, Mode::Retained);
            if (!underCallgrind) {
                cachesOffRuns[script->name] = playScreen(*script, Mode::CachesOff);
                if (script->blurReference) reblurRuns[script->name] = playScreen(*script, Mode::WholeReblur);
            }
        }
    }
    Result r;
    r.retained = figuresOf(retainedRuns[script->name][section]);
    r.cachesOff = figuresOf(cachesOffRuns[script->name][section]);
    setCounters(state, "", r.retained);
    state.counters["frames"] = static_cast<double>(r.retained.frames);
    setCounters(state, "caches_off_", r.cachesOff);
    state.counters["floor_copy_median_ms"] = floorCopy.median;
    state.counters["median_vs_floor"] = r.retained.median / std::max(1e-9, floorCopy.median);
    state.counters["speedup_vs_caches_off"] = r.cachesOff.median / std::max(1e-9, r.retained.median);
    if (isPopup(section)) {
        // The script is played whole, so its other sections are known here too.
        state.counters["worst_vs_screen_median"] =
            r.retained.max / std::max(1e-9, screenMedian(retainedRuns[script->name]));
    }
    if (script->blurReference) {
        r.hasReblur = true;
        r.wholeReblur = figuresOf(reblurRuns[script->name][section]);
        setCounters(state, "whole_reblur_", r.wholeReblur);
    }
    results[script->name + "/" + section] = r;
    state.SetLabel("budgets 1 / 4 / 8 ms at 1280 x 800");
}

std::string mark(double value, double budget) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%7.3f (%g)%s", value, budget, value > budget ? " OVER" : "     ");
    return buf;
}

// Every figure beside its budget; pop-ups beside their screen's median frame.
void printSummary() {
    if (results.empty()) return;
    std::printf("\nBusy moments at 1280 x 800, ms per frame (budget in brackets; OVER: misses it).\n");
    std::printf("Floor, one full-frame copy: median %.3f ms, max %.3f ms.\n", floorCopy.median, floorCopy.max);
    std::printf("%-28s %6s  %-22s %-22s %-22s  %s\n", "screen/section", "frames", "median", "p99", "max",
                "caches off: median / p99 / max");
    for (const auto& [name, r] : results) {
        const Figures& f = r.retained;
        std::printf("%-28s %6zu  %s %s %s  %.2f / %.2f / %.2f\n", name.c_str(), f.frames,
                    mark(f.median, BudgetMedian).c_str(), mark(f.p99, BudgetP99).c_str(), mark(f.max, BudgetMax).c_str(),
                    r.cachesOff.median, r.cachesOff.p99, r.cachesOff.max);
        if (r.hasReblur)
            std::printf("%-28s %6s  whole re-blur reference: median %.3f, p99 %.3f, max %.3f\n", "", "",
                        r.wholeReblur.median, r.wholeReblur.p99, r.wholeReblur.max);
    }
    // A pop-up's frames against the screen's median frame (its other sections together).
    for (const auto& [script, times] : retainedRuns) {
        const double median = screenMedian(times);
        if (median <= 0) continue;
        for (const auto& [section, ms] : times) {
            if (!isPopup(section)) continue;
            double worst = figuresOf(ms).max, ratio = worst / median;
            std::printf("%s/%s: the worst frame %.3f ms is %.1fx the screen's median %.3f ms (target <= 2x)%s\n",
                        script.c_str(), section.c_str(), worst, ratio, median, ratio > 2 ? " OVER" : "");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) shortForm = true;
        else if (std::strcmp(argv[i], "--callgrind") == 0) underCallgrind = true;
        else args.push_back(argv[i]);
    }
#ifdef POSY_HAVE_CALLGRIND
    if (underCallgrind && !RUNNING_ON_VALGRIND) {
        std::cerr << "screen_frame_bench: --callgrind runs under valgrind --tool=callgrind --instr-atstart=no "
                     "(bench/callgrind_frames.py does that)\n";
        return 2;
    }
#else
    if (underCallgrind) {
        std::cerr << "screen_frame_bench: built without valgrind/callgrind.h, so --callgrind cannot work\n";
        return 2;
    }
#endif
    int n = static_cast<int>(args.size());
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
    floorCopy = fullFrameCopy();
    for (const ScreenScript& s : scripts) {
        for (const std::string& section : s.sections()) {
            benchmark::RegisterBenchmark(("BM_Screen/" + s.name + "/" + section).c_str(), BM_Screen, &s, section)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&n, args.data());
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::cerr << "screen_frame_bench: " << e.what() << "\n";
        return 1;
    }
    benchmark::Shutdown();
    if (!underCallgrind) printSummary();
    return 0;
}
