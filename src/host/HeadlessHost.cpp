// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/HeadlessHost.h"

#include <chrono>
#include <iostream>

#include "engine/Runtime.h"
#include "engine/base/BoundedFile.h"
#include "engine/platform/Http.h"
#include "engine/platform/Services.h"
#include "host/AppQuit.h"
#include "host/Script.h"
#include "host/ScriptRunner.h"
#include "host/StageDrawing.h"
#include "host/TreeDump.h"

namespace pv {

HeadlessHost::HeadlessHost(Runtime& rt) : rt_(rt) {}

std::optional<int> HeadlessHost::quitStatus() {
    // The first answer is kept, so nothing the app does later can withdraw the quit or change its
    // status.
    if (!quit_) quit_ = requestedExit(rt_);
    return quit_;
}

void HeadlessHost::settleDownloads() {
    HttpService* http = rt_.services().http.get();
    if (!http) return;
    // Downloads finish between two steps, whatever the network's speed, so a run goes the
    // same way every time. A callback may start further downloads: they are waited for too.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(DownloadWait);
    // The limit is in real time because the virtual clock stands still here; past it, the step
    // goes on with transfers still pending.
    while (http->pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        if (http->waitForCompleted(0.2)) http->deliverCompleted();
    }
}

void HeadlessHost::step() {
    if (quitting()) return;
    settleDownloads();
    double rate = rt_.stage().frameRate();
    if (rate > 0) {
        rt_.advanceTime(1.0 / rate);
        // Timers and pumps run by advanceTime may have asked to quit; the tick is then left out.
        if (quitting()) return;
        rt_.tick();
        takeDueScreenshots();
        if (tickObserver_) tickObserver_();
    } else {
        rt_.advanceTime(IdleStep);
    }
}

// Compares clock time instead of counting steps, since the frame rate may change on the way.
void HeadlessHost::advanceSeconds(double seconds) {
    // Whole steps; the tolerance keeps 45 steps of 1/30 s from counting as short of 1.5 s.
    double start = rt_.clock().now();
    while (!quitting() && rt_.clock().now() - start < seconds - 1e-6) step();
}

void HeadlessHost::scheduleScreenshot(std::uint64_t frame, std::string file) {
    screenshots_.emplace(frame, std::move(file));
    // A frame already reached, such as 0 before the first tick, is drawn at once.
    takeDueScreenshots();
}

void HeadlessHost::takeDueScreenshots() {
    // The map is ordered by frame: at tick 10, entries for 5 and 10 are due and one for 11 stays.
    auto end = screenshots_.upper_bound(rt_.ticks());
    for (auto it = screenshots_.begin(); it != end; ++it) {
        std::string err;
        // The first error is the one kept, and a failed entry is erased with the others, not
        // retried.
        if (!screenshot(it->second, err) && screenshotError_.empty()) screenshotError_ = err;
    }
    screenshots_.erase(screenshots_.begin(), end);
}

bool HeadlessHost::screenshot(const std::string& file, std::string& error) {
    return drawing_.writePng(rt_.stage(), file, error);
}

RunOutcome HeadlessHost::run(const HeadlessOptions& opts) {
    RunOutcome out;
    std::uint64_t lastFrame = opts.frames;
    for (auto& [frame, file] : opts.screenshots) {
        scheduleScreenshot(frame, file);
        lastFrame = std::max(lastFrame, frame);
    }
    if (!opts.scriptFile.empty()) {
        BoundedRead script = readBoundedFile(opts.scriptFile, MaxScriptBytes);
        if (!script.ok) {
            out.exitCode = 2;
            out.message = "cannot read the script " + opts.scriptFile + " (" + script.error + ")";
        } else {
            out = runScriptText(*this, script.bytes, opts.scriptFile);
        }
    }
    if (out.exitCode == 0 && out.message.empty()) {
        while (!quitting() && rt_.ticks() < lastFrame && screenshotError_.empty()) step();
        if (!screenshotError_.empty()) {
            out.exitCode = 1;
            out.message = screenshotError_;
        } else if (auto status = quitStatus()) {
            out.exitCode = *status;
        }
    }
    if (quitting() && !screenshots_.empty())
        std::cerr << "posyvale: the app quit at tick " << rt_.ticks() << ", before the screenshot at tick "
                  << screenshots_.begin()->first << "\n";
    if (!opts.dumpTree.empty()) {
        std::string err;
        if (!writeTreeDump(rt_.stage(), opts.dumpTree, err) && out.message.empty()) {
            out.exitCode = 1;
            out.message = err;
        }
    }
    if (!out.message.empty()) std::cerr << "posyvale: " << out.message << "\n";
    return out;
}

}  // namespace pv
