// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The window's running costs on a real display (run it under Xvfb: xvfb-run -a
// build/release/bench/window_cost [seconds]): the CPU share of one core at a static screen
// and at the sweeping hub, and the peak resident memory over a visit to every root frame.
// Not a timing benchmark: it prints one line per figure.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "host/App.h"
#include "host/ObjectPath.h"
#include "host/WindowHost.h"

namespace {

// User plus system time of the whole process, with all its threads added together, so a share
// worked out from it can pass 100 % of one core.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// The monotonic clock does not jump when the system time is set. Its zero point is arbitrary, so
// only the difference between two readings means anything.
double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Linux gives ru_maxrss in kilobytes and as a high-water mark that does not fall when memory is
// released, so one reading at the end covers every screen visited before it.
long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The second field of statm is the resident size in pages; a file that cannot be opened or parsed
// gives 0.
long currentRssKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // With 4096-byte pages the factor is 4: 25600 resident pages make 102400 KB, printed as 100
    // MB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pv;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    std::string error;
    if (!WindowHost::startVideo(error)) {
        std::fprintf(stderr, "window_cost: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("window_cost_" + std::to_string(getpid()));
    Options options;
    options.dataDir = data.string();
    options.ads = AdsMode::None;
    AppBuild app = buildApp(options, POSY_ART_DIR);
    if (!app.runtime) {
        std::fprintf(stderr, "window_cost: %s\n", app.error.c_str());
        return 1;
    }
    Runtime& rt = *app.runtime;
    auto root = std::dynamic_pointer_cast<Clip>(findByPath(rt.stage(), "/"));
    // Each phase opens a new window over the same runtime, so the app carries on from where the
    // phase before left it, and the order of the calls matters.
    auto phase = [&](const char* what, double secs, bool report) {
        WindowOptions w;
        w.frames = static_cast<std::uint64_t>(secs * 30);
        WindowHost host(rt, w);
        std::string err;
        if (!host.open(err)) {
            std::fprintf(stderr, "window_cost: %s\n", err.c_str());
            std::exit(1);
        }
        // Both clocks start once the window is open, which keeps the cost of creating it out of
        // the share.
        const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
        host.run();
        const double cpu = cpuSeconds() - cpu0, wall = wallSeconds() - wall0;
        if (report)
            std::printf("%-34s %5.1f %% of a core over %.0f s, %llu frames presented; RSS %ld MB\n", what,
                        100 * cpu / wall, wall, static_cast<unsigned long long>(host.presented()),
                        currentRssKb() / 1024);
    };
    phase("logo to title", 4, false);
    phase("title screen (static)", seconds, true);
    root->gotoAndStop("LS");
    phase("hub, sweeping", seconds, true);
    rt.stage().queuePointer(PointerAction::Down, 640, 475);  // on the shelf: the sweep stops
    rt.stage().queuePointer(PointerAction::Up, 640, 475);
    phase("hub, at rest after a touch", seconds, true);
    // Clip frames count from 1, hence the inclusive end. Each visit asks for 45 frames (1.5 x 30)
    // and prints nothing; it is there to raise the peak read below.
    for (int frame = 1; frame <= root->totalFrames(); ++frame) {
        root->gotoAndStop(frame);
        phase("", 1.5, false);
    }
    std::printf("peak RSS over every screen         %ld MB\n", peakRssKb() / 1024);
    std::filesystem::remove_all(data);
    return 0;
}
