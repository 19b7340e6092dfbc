// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Test helpers for the hub and menus: one app instance on the shipped art with real
// services (headless sound, stores in a data directory, HTTP with its pump, a recording URL
// opener, optionally the advert simulator), and pointer input at stage points.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/platform/Config.h"
#include "engine/platform/UrlOpener.h"
#include "shell/MainClass.h"
#include "support/FrameStep.h"
#include "support/TempDir.h"

namespace pv::test {

struct MenuOptions {
    std::optional<AdsMode> ads{};          // nullopt: no advertising service
    std::filesystem::path dataDir{};       // empty: a fresh temporary one
    std::string feedBaseUrl{};             // empty: a closed loopback port
    bool withHttp = true;
    bool parentalGate = false;             // links open at once unless a test asks for the gate
    bool exitBehindGate = false;
};

// Frames and pointer actions at stage points come from WorldSteps.
class MenuWorld : public WorldSteps<MenuWorld> {
public:
    explicit MenuWorld(MenuOptions options = {});
    ~MenuWorld();

    Runtime& rt() { return *rt_; }
    MainClass& root() { return *root_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::vector<std::string>& opened() const { return urls_->opened(); }
    bool traced(const std::string& line) const;
    // The first trace line that starts with the text, or "".
    std::string traceStarting(const std::string& prefix) const;
    // The first trace line that holds the text, or "".
    std::string traceContaining(const std::string& part) const;

    // How many times the sound asset has been played (the headless backend records each).
    long playCount(const std::string& asset) const;

    // Frames until no download is pending (or the time is up), delivering results.
    void settleDownloads(double seconds = 10);

    // Past the logo to the title (root frame 2).
    void toTitle();
    // To the hub (the frame "LS"), one tick later.
    void toHub();

    // The first object at a path from the root, as the automation driver finds it.
    DisplayObjectPtr find(const std::string& path);
    template <class T>
    std::shared_ptr<T> findAs(const std::string& path) {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    // Press and release at the centre of the object's visible stage bounds, one frame apart.
    void tap(const DisplayObject& obj);
    Point centreOf(const DisplayObject& obj) const;

private:
    TempDir data_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> rt_;
    RecordingUrlOpener* urls_ = nullptr;
    std::shared_ptr<MainClass> root_;
};

}  // namespace pv::test
