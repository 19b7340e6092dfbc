// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The headless host: runs the app on the virtual clock, with no window and no audio device.
// Each step advances the clock by exactly 1/rate s and then makes one frame tick; at frame
// rate 0 a step advances the clock by 1/30 s (timers go on) and makes no tick. Downloads
// started in one step are delivered before the next (the virtual clock waits for them).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/StageDrawing.h"

namespace pv {

class Runtime;

struct HeadlessOptions {
    std::uint64_t frames = 0;           // run at least this many ticks
    std::string scriptFile;             // "" = no script
    std::string dumpTree;               // "" = none, "-" = standard output
    std::vector<std::pair<std::uint64_t, std::string>> screenshots;  // after tick N (0: before the first)
};

// How a run ended: exit status and, for failures, the message (already printed).
struct RunOutcome {
    int exitCode = 0;
    std::string message;
};

class HeadlessHost {
public:
    static constexpr double IdleStep = 1.0 / 30;  // clock step while the frame rate is 0
    static constexpr double DownloadWait = 40;    // seconds of real time at most, per step

    explicit HeadlessHost(Runtime& rt);

    Runtime& runtime() { return rt_; }
    // One step of the virtual clock (see above), then the screenshots due at this tick.
    void step();
    // Steps until `seconds` of clock time have passed.
    void advanceSeconds(double seconds);
    // The exit status once the app has asked to quit; no step runs after that.
    std::optional<int> quitStatus();
    bool quitting() { return quitStatus().has_value(); }

    // Screenshots taken when the tick count reaches the frame; a failed write is kept
    // in screenshotError().
    void scheduleScreenshot(std::uint64_t frame, std::string file);
    const std::string& screenshotError() const { return screenshotError_; }
    // Renders the stage as it is now into a PNG file (1280 x 800).
    bool screenshot(const std::string& file, std::string& error);

    // Called after each tick (benchmarks time the frames with it; empty: none).
    void setTickObserver(std::function<void()> observer) { tickObserver_ = std::move(observer); }

    // The whole run: the script, then steps until opts.frames ticks and the last screenshot,
    // then the tree dump. Failures are printed to standard error.
    RunOutcome run(const HeadlessOptions& opts);

private:
    void takeDueScreenshots();
    void settleDownloads();
    Runtime& rt_;
    StageDrawing drawing_;
    std::multimap<std::uint64_t, std::string> screenshots_;
    std::string screenshotError_;
    std::optional<int> quit_;
    std::function<void()> tickObserver_;
};

}  // namespace pv
