// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The monkey soak: every screen of the root clip, reached as the hub reaches it, gets a seeded
// storm of random pointer input, taps and drags on its named objects and trips to the
// background and back. Afterwards the app must still reach the hub and its stores must read
// back. Screens added to the root clip later join by themselves: the soak walks its frames.
//
// POSY_SOAK_EVENTS sets the events per screen (a short run by default, for every ./test);
// POSY_SOAK_SEED the seed; POSY_SOAK_FRAME soaks that root frame alone; POSY_SOAK_JOBS=N
// soaks every root frame in a process of its own, N at a time (a long run in minutes). Under the asan build any use after free, leak or undefined
// behaviour that a storm provokes fails the test.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/art/ArtModel.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "host/App.h"
#include "host/HeadlessHost.h"
#include "host/ObjectPath.h"
#include "kit/Data.h"
#include "kit/Sounds.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// One app run on the virtual clock, with its own data directory across restarts.
class App {
public:
    explicit App(const fs::path& dir) : dir_(dir) {
        // A publisher's edition, so the storms meet the simulated adverts too, with feeds that
        // fail at once (a closed loopback port), not after a name lookup.
        test::writeFile(dir_ / "config.json", R"({"adsMode": "available", "feedBaseUrl": "http://127.0.0.1:1/"})");
        start();
    }
    ~App() { stop(); }

    void start() {
        Data::reset();
        Sounds::reset();
        Options opts;
        opts.headless = true;
        opts.artDir = POSY_ART_DIR;
        opts.dataDir = (dir_ / "data").string();
        opts.configFile = (dir_ / "config.json").string();
        // The art is read and checked once; a restart copies it, as reading it again is most
        // of what a restart costs.
        built_ = buildApp(opts, "", art_ ? &*art_ : nullptr);
        // Thrown, not asserted: a restart deep in a storm must not go on without an app.
        if (!built_.runtime) throw std::runtime_error("the app does not start: " + built_.error);
        if (!art_) art_ = built_.runtime->art();
        host_ = std::make_unique<HeadlessHost>(*built_.runtime);
        // The logo runs to its frame 88 and the title shows, as a player sees it.
        for (int i = 0; i < 100; ++i) host_->step();
    }
    void stop() {
        if (!built_.runtime) return;
        EXPECT_TRUE(stores().flushAll()) << "a store could not be written";
        host_.reset();
        built_.runtime.reset();
        Sounds::reset();
    }
    void restart() {
        stop();
        start();
    }

    Runtime& rt() { return *built_.runtime; }
    HeadlessHost& host() { return *host_; }
    Stage& stage() { return rt().stage(); }
    Clip& root() { return *rt().root(); }
    StoreService& stores() { return *rt().services().stores; }
    fs::path dataDir() const { return dir_ / "data"; }

private:
    fs::path dir_;
    std::optional<ArtLibrary> art_;
    AppBuild built_;
    std::unique_ptr<HeadlessHost> host_;
};

// The named objects shown now: a walk that skips hidden subtrees. Their stage bounds are
// worked out only for the one a tap picks, since that is what costs (a transform per level).
void shownNamed(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    if (!o->visible()) return;
    if (!o->name().empty()) out.push_back(o);
    if (auto* c = dynamic_cast<Container*>(o.get()))
        for (const DisplayObjectPtr& child : c->children()) shownNamed(child, out);
}

// The centre of the part of the object's stage bounds that lies on the stage, if any.
bool onStageCentre(const DisplayObject& o, Point& at) {
    Rect on = o.boundsInStage().intersected(Rect::of(0, 0, Stage::Width, Stage::Height));
    if (!on.valid || on.width <= 0 || on.height <= 0) return false;
    at = {on.x + on.width / 2, on.y + on.height / 2};
    return true;
}

class Monkey {
public:
    Monkey(App& app, std::uint64_t seed) : app_(app), random_(seed) {}

    int taps = 0, restarts = 0;
    std::set<int> framesSeen;

    // One event: a burst of pointer input, a tap, a drag, a trip to the background or a wait.
    void event() {
        if (app_.host().quitting()) {  // the quit panel's "yes", or the background timer
            app_.restart();
            ++restarts;
        }
        framesSeen.insert(app_.root().currentFrame());
        int kind = pick(100);
        if (kind < 35) storm();
        else if (kind < 65) tapSomething();
        else if (kind < 75) dragSomething();
        else if (kind < 80) background();
        else steps(1 + pick(20));
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    double coordinate(double size) { return std::uniform_real_distribution<double>(-80, size + 80)(random_); }

    void steps(int n) {
        for (int i = 0; i < n && !app_.host().quitting(); ++i) app_.host().step();
    }
    void pointer(PointerAction a, Point p) { app_.stage().queuePointer(a, p.x, p.y); }

    // Random presses, moves and releases anywhere, also off the stage's edges, several a tick.
    void storm() {
        int n = 1 + pick(6);
        for (int i = 0; i < n; ++i)
            pointer(static_cast<PointerAction>(pick(3)), {coordinate(Stage::Width), coordinate(Stage::Height)});
        steps(1);
    }

    // A named object a player could touch now, picked at random among those with something
    // drawn on the stage (drawn again when the pick lies off the stage).
    bool target(Point& at) {
        std::vector<DisplayObjectPtr> shown;
        for (const DisplayObjectPtr& child : app_.stage().children()) shownNamed(child, shown);
        while (!shown.empty()) {
            auto i = static_cast<std::size_t>(pick(static_cast<int>(shown.size())));
            if (onStageCentre(*shown[i], at)) return true;
            shown[i] = shown.back();
            shown.pop_back();
        }
        return false;
    }

    void tapSomething() {
        Point at;
        if (!target(at)) return steps(1);
        ++taps;
        pointer(PointerAction::Down, at);
        steps(1);
        pointer(PointerAction::Up, at);
        steps(1);
    }

    void dragSomething() {
        Point at;
        if (!target(at)) return steps(1);
        Point to{coordinate(Stage::Width), coordinate(Stage::Height)};
        pointer(PointerAction::Down, at);
        steps(1);
        int moves = 1 + pick(12);
        for (int i = 1; i <= moves; ++i) {
            double f = static_cast<double>(i) / moves;
            pointer(PointerAction::Move, {at.x + (to.x - at.x) * f, at.y + (to.y - at.y) * f});
            steps(1);
        }
        if (pick(4) != 0) pointer(PointerAction::Up, to);  // now and then the finger stays down
        steps(1);
    }

    // To the background and back; once in a while for longer than the quit timer allows.
    void background() {
        Event off(events::Deactivate);
        app_.stage().dispatch(off);
        steps(pick(50) == 0 ? 1800 : pick(90));
        Event on(events::Activate);
        if (!app_.host().quitting()) app_.stage().dispatch(on);
        steps(1);
    }

    App& app_;
    std::mt19937_64 random_;
};

// This test program again, for one root frame: its environment with POSY_SOAK_FRAME set,
// its output to a file. The process id, or -1.
pid_t spawnFrame(int frame, const fs::path& output) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view v(*e);
        if (!v.starts_with("POSY_SOAK_FRAME=") && !v.starts_with("POSY_SOAK_JOBS=")) env.emplace_back(v);
    }
    env.push_back("POSY_SOAK_FRAME=" + std::to_string(frame));
    env.push_back("POSY_SOAK_JOBS=1");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=Soak.EveryScreen*";
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, self.c_str(), &files, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Every root frame in a process of its own, `jobs` at a time; each one's output is shown
// when it ends, and each must pass.
void soakFramesInProcesses(int screens, long jobs, const fs::path& dir) {
    std::map<pid_t, int> running;
    auto outputOf = [&](int frame) { return dir / ("frame-" + std::to_string(frame) + ".txt"); };
    auto waitOne = [&] {
        int status = 0;
        pid_t pid = ::waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) return;
        std::cout << test::readFile(outputOf(it->second));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "root frame " << it->second << " failed";
        running.erase(it);
    };
    for (int frame = 1; frame <= screens; ++frame) {
        while (static_cast<long>(running.size()) >= jobs) waitOne();
        pid_t pid = spawnFrame(frame, outputOf(frame));
        ASSERT_GT(pid, 0) << "cannot start the soak of root frame " << frame;
        running[pid] = frame;
    }
    while (!running.empty()) waitOne();
}

TEST(Soak, EveryScreenOfTheRootClipSurvivesAMonkeyAndTheHubAndStoresStayWhole) {
    const long events = envNumber("POSY_SOAK_EVENTS", 120);
    const auto seed = static_cast<std::uint64_t>(envNumber("POSY_SOAK_SEED", 1));
    test::TempDir dir;
    App app(dir.path());
    ASSERT_FALSE(HasFatalFailure());
    const int screens = app.root().totalFrames();
    ASSERT_GT(screens, 2);
    const long only = envNumber("POSY_SOAK_FRAME", 0);
    if (const long jobs = envNumber("POSY_SOAK_JOBS", 1); only == 0 && jobs > 1) {
        app.stop();
        return soakFramesInProcesses(screens, jobs, dir.path());
    }
    for (int frame = 1; frame <= screens; ++frame) {
        if (only > 0 && frame != only) continue;
        SCOPED_TRACE("root frame " + std::to_string(frame));
        // As the hub starts a level: the root clip moves to the screen's frame.
        app.root().gotoAndStop(frame);
        Monkey monkey(app, seed * 1000 + static_cast<std::uint64_t>(frame));
        for (long i = 0; i < events; ++i) monkey.event();
        std::cout << "soak: root frame " << frame << ": " << events << " events, " << monkey.taps << " taps, "
                  << monkey.restarts << " restarts, " << monkey.framesSeen.size() << " root frames reached\n";

        // Whatever the storm left behind, the hub is still reached.
        if (app.host().quitting()) app.restart();
        app.stage().queuePointer(PointerAction::Up, 0, 0);
        app.root().gotoAndStop("LS");
        for (int i = 0; i < 3; ++i) app.host().step();
        EXPECT_EQ(app.root().currentLabel(), "LS");
        EXPECT_NE(findByPath(app.stage(), "levelSelect"), nullptr);

        // And the stores, written now, read back as they are.
        ASSERT_TRUE(app.stores().flushAll()) << "a store could not be written";
        for (const auto& entry : fs::directory_iterator(app.dataDir())) {
            std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".bad"), std::string::npos) << name << " was moved aside";
            if (entry.path().extension() != ".json") continue;
            nlohmann::json doc;
            EXPECT_EQ(parseStoreText(test::readFile(entry.path()), doc), "") << name;
        }
    }
}

}  // namespace
}  // namespace pv
