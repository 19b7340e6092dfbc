// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Whole frames as the player gets them, in a real window (run it under Xvfb with a screen of
// at least 1920 x 1080: bench/on_virtual_display.py -- window_frame_bench): every
// frame tick's tick, stage drawing, upload and copy (on the renderer path only) and present,
// at 1280 x 800 and 1920 x 1080, for the hub sweeping by itself and the bath being painted
// (a brush lapping round the kitten's face, a stroke event every tick). Each is one
// benchmark with the counters median_ms, p99_ms and max_ms (the whole frame), the median of
// each step, and cpu_share (of one core, over the phase's wall time). First, a session
// visits every root frame and its peak resident memory is taken. After the run every figure
// is printed beside its target: p99 <= 8 ms at 1920 x 1080, the sweeping hub <= 10 % of a
// core, peak memory <= 150 MB.
//
//   window_frame_bench [--short] [--seconds=N] [benchmark flags]
//   window_frame_bench --callgrind               under valgrind --tool=callgrind
//                                                --instr-atstart=no: one dump per frame of
//                                                each measured phase, named "frame window/PHASE"
//                                                (bench/callgrind_frames.py reads them)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <execinfo.h>
#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define POSY_HAVE_CALLGRIND 1
#endif

#include "engine/Runtime.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "host/App.h"
#include "host/HeadlessHost.h"
#include "host/ObjectPath.h"
#include "host/ScriptRunner.h"
#include "host/WindowHost.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace {

using namespace pv;
namespace fs = std::filesystem;

double seconds = 6;        // per measured phase
bool underCallgrind = false;
double settleSeconds = 3.5;  // the logo and the title before a phase

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

long peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// A fresh app with its own data folder, removed with it.
struct FreshApp {
    fs::path data = fs::temp_directory_path() / ("posy-window-bench-" + std::to_string(::getpid()));
    AppBuild app;
    FreshApp() {
        fs::remove_all(data);
        Data::reset();
        Sounds::reset();
        Options options;
        options.dataDir = data.string();
        options.ads = AdsMode::None;
        app = buildApp(options, POSY_ART_DIR);
        if (!app.runtime) throw std::runtime_error(app.error);
    }
    ~FreshApp() {
        app.runtime.reset();
        Sounds::reset();
        fs::remove_all(data);
    }
    Runtime& rt() { return *app.runtime; }
};

// Plays the lines of a bench/screens script before its first "# measure" on the virtual clock.
void warmUp(Runtime& rt, const std::string& screen) {
    std::ifstream in(fs::path(POSY_SOURCE_DIR) / "bench" / "screens" / (screen + ".script"));
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    s.resize(std::min(s.size(), s.find("\n# measure") + 1));
    HeadlessHost host(rt);
    if (runScriptText(host, s, screen).exitCode != 0) throw std::runtime_error(screen + ": its warm-up failed");
}

struct Phase {
    std::vector<WindowHost::FrameCost> frames;
    double cpuShare = 0;
    double presentedPerSecond = 0;
};

// Runs the window for `secs` at w x h, recording every frame tick's costs. Under callgrind a
// measured phase (one with a name) counts its frames' instructions, one dump a frame.
Phase runWindow(Runtime& rt, int w, int h, double secs, const std::function<void()>& everyTick = {},
                const std::string& measured = {}) {
    WindowOptions opts;
    opts.width = w;
    opts.height = h;
    opts.frames = static_cast<std::uint64_t>(secs * 30);
    WindowHost host(rt, opts);
    std::string err;
    if (!host.open(err)) throw std::runtime_error(err);
    Phase phase;
    const std::string dumpName = "frame window/" + measured;
    const bool counted = underCallgrind && !measured.empty();
    host.setFrameObserver([&](const WindowHost::FrameCost& c) {
        phase.frames.push_back(c);
#ifdef POSY_HAVE_CALLGRIND
        if (counted) CALLGRIND_DUMP_STATS_AT(dumpName.c_str());
#endif
    });
    Scope scope(&rt);
    if (everyTick) scope.onTick(everyTick);
    const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
#ifdef POSY_HAVE_CALLGRIND
    if (counted) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
    }
#endif
    host.run();
#ifdef POSY_HAVE_CALLGRIND
    if (counted) {
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
#endif
    (void)counted;
    const double wall = std::max(1e-9, wallSeconds() - wall0);
    phase.cpuShare = (cpuSeconds() - cpu0) / wall;
    phase.presentedPerSecond = static_cast<double>(host.presented()) / wall;
    return phase;
}

struct Result {
    double median = 0, p99 = 0, max = 0, cpuShare = 0;
    std::size_t frames = 0;
    double presentedPerSecond = 0;
};
std::map<std::string, Result> results;
long sessionPeakMb = 0;

void report(benchmark::State& state, const std::string& name, const Phase& phase) {
    std::vector<double> total, tick, render, upload, copy, present;
    for (const auto& c : phase.frames) {
        total.push_back(c.total());
        tick.push_back(c.tick);
        render.push_back(c.render);
        upload.push_back(c.upload);
        copy.push_back(c.copy);
        present.push_back(c.present);
    }
    Result r{percentile(total, 0.5), percentile(total, 0.99),
             total.empty() ? 0 : *std::max_element(total.begin(), total.end()), phase.cpuShare, total.size(),
             phase.presentedPerSecond};
    state.counters["presented_per_s"] = r.presentedPerSecond;
    state.counters["frames"] = double(r.frames);
    state.counters["median_ms"] = r.median;
    state.counters["p99_ms"] = r.p99;
    state.counters["max_ms"] = r.max;
    state.counters["tick_median_ms"] = percentile(tick, 0.5);
    state.counters["render_median_ms"] = percentile(render, 0.5);
    state.counters["upload_median_ms"] = percentile(upload, 0.5);
    state.counters["copy_median_ms"] = percentile(copy, 0.5);
    state.counters["present_median_ms"] = percentile(present, 0.5);
    state.counters["present_p99_ms"] = percentile(present, 0.99);
    state.counters["cpu_share"] = r.cpuShare;
    results[name] = r;
}

void BM_HubSweeping(benchmark::State& state, int w, int h) {
    for (auto _ : state) {
        FreshApp app;
        auto root = std::dynamic_pointer_cast<Clip>(findByPath(app.rt().stage(), "/"));
        runWindow(app.rt(), w, h, settleSeconds);  // the logo, then the title
        root->gotoAndStop("LS");
        Phase p = runWindow(app.rt(), w, h, seconds, {}, "hub_" + std::to_string(w) + "x" + std::to_string(h));
        report(state, "hub sweeping " + std::to_string(w) + "x" + std::to_string(h), p);
    }
}

// The title screen once its animations have settled: what it still presents.
void BM_TitleStill(benchmark::State& state, int w, int h) {
    for (auto _ : state) {
        FreshApp app;
        runWindow(app.rt(), w, h, settleSeconds + 2);  // the logo, and the title coming in
        Phase p = runWindow(app.rt(), w, h, seconds, {}, "title_" + std::to_string(w) + "x" + std::to_string(h));
        report(state, "title still " + std::to_string(w) + "x" + std::to_string(h), p);
    }
}

void BM_BathPainting(benchmark::State& state, int w, int h) {
    for (auto _ : state) {
        FreshApp app;
        warmUp(app.rt(), "bath");  // ends with the brush held on the kitten
        int i = 0;
        Phase p = runWindow(app.rt(), w, h, seconds, [&] {
            // Laps round the face, one stroke event per tick.
            const double a = 0.12 * i++;
            app.rt().stage().queuePointer(PointerAction::Move, 700 + 90 * std::cos(a), 330 + 90 * std::sin(a));
        }, "bath_" + std::to_string(w) + "x" + std::to_string(h));
        report(state, "bath painting " + std::to_string(w) + "x" + std::to_string(h), p);
    }
}

// A session that visits the title, the hub and every root frame: its peak resident memory.
void BM_EverySession(benchmark::State& state) {
    for (auto _ : state) {
        FreshApp app;
        auto root = std::dynamic_pointer_cast<Clip>(findByPath(app.rt().stage(), "/"));
        runWindow(app.rt(), 1920, 1080, settleSeconds);
        for (int frame = 1; frame <= root->totalFrames(); ++frame) {
            root->gotoAndStop(frame);
            runWindow(app.rt(), 1920, 1080, seconds >= 2 ? 1.5 : 0.3);
        }
        sessionPeakMb = peakRssMb();
        state.counters["peak_rss_mb"] = double(sessionPeakMb);
    }
}

void printSummary() {
    std::printf("\nWhole frames in the window (ms: median / p99 / max; targets at 1920 x 1080: p99 <= 8 ms, the\n"
                "sweeping hub <= 10 %% of a core; OVER: misses it).\n");
    for (const auto& [name, r] : results) {
        const bool fullHd = name.find("1920x1080") != std::string::npos;
        const bool hub = name.rfind("hub", 0) == 0;
        std::printf("%-28s %4zu frames  %6.2f / %6.2f%s / %6.2f   CPU %5.1f %% of a core%s, %4.1f presented a second\n",
                    name.c_str(), r.frames, r.median, r.p99, fullHd && r.p99 > 8 ? " OVER" : "", r.max,
                    100 * r.cpuShare, fullHd && hub && r.cpuShare > 0.10 ? " OVER (10 %)" : "", r.presentedPerSecond);
    }
    if (sessionPeakMb > 0)
        std::printf("peak resident memory over a session visiting every screen at 1920 x 1080: %ld MB (target <= 150)%s\n",
                    sessionPeakMb, sessionPeakMb > 150 ? " OVER" : "");
}

// A crash prints where it happened (addresses for addr2line), then ends the program as the
// signal would have.
void reportCrash(int signal) {
    const char* what = signal == SIGSEGV ? "window_frame_bench: segmentation fault; the stack:\n"
                                         : "window_frame_bench: fatal signal; the stack:\n";
    (void)!write(STDERR_FILENO, what, std::strlen(what));
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
    void* warm[1];
    backtrace(warm, 1);  // loads what backtrace needs now, not inside the handler
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, reportCrash);
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) seconds = 0.7, settleSeconds = 1;
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::max(0.1, std::atof(argv[i] + 10));
        else if (std::strcmp(argv[i], "--callgrind") == 0) underCallgrind = true;
        else args.push_back(argv[i]);
    }
#ifdef POSY_HAVE_CALLGRIND
    if (underCallgrind && !RUNNING_ON_VALGRIND) {
        std::fprintf(stderr, "window_frame_bench: --callgrind runs under valgrind --tool=callgrind --instr-atstart=no "
                             "(bench/callgrind_frames.py does that)\n");
        return 2;
    }
#else
    if (underCallgrind) {
        std::fprintf(stderr, "window_frame_bench: built without valgrind/callgrind.h, so --callgrind cannot work\n");
        return 2;
    }
#endif
    // The figures are the picture's: no sound device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    if (!WindowHost::startVideo(error)) {
        std::fprintf(stderr, "window_frame_bench: %s\n", error.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("BM_EverySession/1920x1080", BM_EverySession)->Iterations(1)->Unit(benchmark::kMillisecond);
    for (auto [w, h] : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_HubSweeping/" + size).c_str(), BM_HubSweeping, w, h)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BathPainting/" + size).c_str(), BM_BathPainting, w, h)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_TitleStill/" + size).c_str(), BM_TitleStill, w, h)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_frame_bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    printSummary();
    return 0;
}
