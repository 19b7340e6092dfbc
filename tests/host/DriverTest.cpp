// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The automation driver over a fixture Runtime: pointer commands by path, expectations,
// waits on the virtual clock, lifecycle notifications, quitting, dumps and screenshots.
#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Services.h"
#include "engine/time/Scope.h"
#include "host/ObjectPath.h"
#include "engine/time/Timer.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessSound.h"
#include "host/HostFixture.h"
#include "host/ObjectPath.h"
#include "host/ScriptRunner.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pv {
namespace {

// Runs short automation scripts in process on a fixture Runtime and checks the outcome, the ticks
// used and the state left in the display list. The host works on the Runtime that rt owns, so rt
// is declared first: it is built before the host and destroyed after it. run() can be called
// repeatedly on one Driver, and the clock, the pointer and the display list carry over between
// calls. Exit code 0 means the script passed, 1 that a command failed and 2 that the script did
// not parse.
struct Driver {
    std::unique_ptr<Runtime> rt = test::makeFixtureRuntime();
    HeadlessHost host{*rt};
    RunOutcome run(const std::string& script) { return runScriptText(host, script, "test.script"); }
    // Gives -1 both when the path matches nothing and when the match is not a Clip, so a
    // comparison with a real frame fails instead of crashing.
    int frameOf(const std::string& path) {
        auto clip = std::dynamic_pointer_cast<Clip>(findByPath(rt->stage(), path));
        return clip ? clip->currentFrame() : -1;
    }
};

TEST(Driver, TapByPathClicksTheObject) {
    Driver d;
    RunOutcome r = d.run(
        "tap buttons_mc/play_1\n"
        "expect buttons_mc/play_1 frame=2 label=on\n"
        "expect buttons_mc/play_2 frame=1\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // Read from the tree directly, so that the result does not rest on the expect command alone.
    EXPECT_EQ(d.frameOf("buttons_mc/play_2"), 1);
    EXPECT_EQ(d.rt->ticks(), 2u);  // press and release, one tick apart
}

TEST(Driver, TapActsOnThePartOfTheObjectOnTheStage) {
    // The unnamed toggle sits on the stage's top right corner: only a quarter of it shows.
    Driver d;
    // The toggle has no name, so the path picks it by index. Its middle lies on the stage's
    // corner, and the tap has to aim inside the visible quarter to switch it to frame 2.
    RunOutcome r = d.run("tap buttons_mc/[3]\nexpect buttons_mc/[3] frame=2\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST(Driver, FailedExpectNamesLinePathExpectedAndActual) {
    Driver d;
    RunOutcome r = d.run("wait 1\n\nexpect buttons_mc/play_1 frame=2\nwait 5\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("test.script:3:"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("expected buttons_mc/play_1 frame=2"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("actual frame=1"), std::string::npos) << r.message;
    EXPECT_EQ(d.rt->ticks(), 1u);  // the run stopped at the failure
}

// One script line and whether it should pass; used for the display object and the sound
// expectations.
struct ExpectCase {
    const char* line;
    bool passes;
};

TEST(Driver, ExpectComparisons) {
    // The comparisons on one line must all hold. Asking for a property the object lacks is a
    // failure, and so is asking anything of a missing object except exists=false.
    const ExpectCase cases[] = {
        {"expect buttons_mc/play_1 x=200 y=600 alpha=1 rotation=0 visible=true", true},
        {"expect buttons_mc/play_1 x=200.009", true},  // = is within 0.01
        {"expect buttons_mc/play_1 x=200.02", false},
        {"expect buttons_mc/play_1 x>199 x<201 x>=200 x<=200", true},
        {"expect buttons_mc/play_1 x>200", false},
        {"expect buttons_mc/play_1 x!=300 frame!=2", true},
        {"expect panel/box/play_3 scaleX=0.5 scaleY=0.5", true},
        {"expect panel/title text=\"Hello there\"", true},
        {"expect panel/title text=Hello", false},
        {"expect panel/title frame=1", false},  // a text field has no frame
        {"expect buttons_mc/play_1 text=x", false},
        {"expect / label=second frame=2 totalFrames=2", true},
        {"expect buttons_mc/play_9 exists=false", true},
        {"expect buttons_mc/play_1 exists=false", false},
        {"expect buttons_mc/play_9 exists=true", false},
        {"expect buttons_mc/play_9 frame=1", false},
        {"expect buttons_mc/play_1 playing=false", true},
    };
    for (const ExpectCase& c : cases) {
        Driver d;
        // Moves the root off its first frame, which the case for "/" with label=second and frame=2
        // needs.
        d.rt->root()->gotoAndStop("second");
        RunOutcome r = d.run(c.line);
        EXPECT_EQ(r.exitCode, c.passes ? 0 : 1) << c.line << ": " << r.message;
        // A message must be there exactly when the case fails.
        EXPECT_EQ(r.message.empty(), c.passes) << c.line << ": " << r.message;
    }
}

TEST(Driver, ScriptErrorStopsBeforeAnythingRuns) {
    Driver d;
    // Had the first lines run, play_1 would be on frame 2 and the clock past zero; the checks
    // below show that the bad third line stopped them too.
    RunOutcome r = d.run("tap buttons_mc/play_1\nwait 3\nwiat 4\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find("test.script:3: unknown command \"wiat\""), std::string::npos) << r.message;
    EXPECT_EQ(d.frameOf("buttons_mc/play_1"), 1);
    EXPECT_EQ(d.rt->ticks(), 0u);
}

TEST(Driver, CommandsThatCannotActFail) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap buttons_mc/nothing", "no object matches buttons_mc/nothing"},
        {"press buttons_mc/offstage", "buttons_mc/offstage is not on the stage"},
        {"screenshot /nonexistent-dir/shot.png", "cannot write /nonexistent-dir/shot.png"},
        {"dump /nonexistent-dir/tree.json", "cannot write the tree dump"},
    };
    for (auto& [line, message] : cases) {
        Driver d;
        RunOutcome r = d.run(std::string("wait 1\n") + line);
        EXPECT_EQ(r.exitCode, 1) << line;
        EXPECT_NE(r.message.find(std::string("test.script:2: ") + line), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
    }
}

TEST(Driver, DragPressesAtTheObjectAndMovesInSteps) {
    Driver d;
    std::vector<Point> moves;
    int ups = 0;
    Scope scope(d.rt.get());
    scope.listen(d.rt->stage(), events::PointerMove, [&](Event& e) { moves.push_back({e.stageX, e.stageY}); });
    scope.listen(d.rt->stage(), events::PointerUp, [&](Event&) { ++ups; });
    // Four steps from (200, 600) to (400, 100) move 50 across and 125 up each time, so the first
    // lands on (250, 475).
    RunOutcome r = d.run("drag buttons_mc/play_1 400 100 4\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    // Exactly the four steps: the press at the start sends no move of its own. It also guards the
    // indexing below.
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_DOUBLE_EQ(moves[0].x, 250);  // a quarter of the way from (200, 600)
    EXPECT_DOUBLE_EQ(moves[0].y, 475);
    EXPECT_DOUBLE_EQ(moves[3].x, 400);
    EXPECT_DOUBLE_EQ(moves[3].y, 100);
    // A drag leaves the button down; the script has to release it.
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(d.run("release\n").exitCode, 0);
    EXPECT_EQ(ups, 1);
    // The release names no place and happens where the drag ended.
    EXPECT_DOUBLE_EQ(d.rt->stage().pointer().x, 400);
}

// A sweep covers the object's box row by row, one move a tick, none longer than the spacing,
// and leaves the pointer's button as it was.
TEST(Driver, SweepMovesOverTheWholeBoxOfTheObject) {
    Driver d;
    std::vector<Point> moves;
    int buttons = 0;
    Scope scope(d.rt.get());
    scope.listen(d.rt->stage(), events::PointerMove, [&](Event& e) { moves.push_back({e.stageX, e.stageY}); });
    scope.listen(d.rt->stage(), events::PointerDown, [&](Event&) { ++buttons; });
    scope.listen(d.rt->stage(), events::PointerUp, [&](Event&) { ++buttons; });
    auto target = findByPath(d.rt->stage(), "buttons_mc/play_1");
    ASSERT_TRUE(target);
    Rect box = target->boundsInStage();
    // Kept so that only the sweep's own ticks are counted, which must equal the number of moves.
    std::uint64_t ticks = d.rt->ticks();
    RunOutcome r = d.run("sweep buttons_mc/play_1 20\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(d.rt->ticks() - ticks, moves.size());
    // Starting values far outside the stage, so the first move replaces all four.
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        top = std::min(top, moves[i].y), bottom = std::max(bottom, moves[i].y);
        left = std::min(left, moves[i].x), right = std::max(right, moves[i].x);
        if (i > 0) {
            // Holds for the step from one row to the next as well as along a row; the 1e-9 allows
            // for rounding.
            EXPECT_LE(std::hypot(moves[i].x - moves[i - 1].x, moves[i].y - moves[i - 1].y), 20 + 1e-9) << i;
        }
    }
    // Each extreme across must touch the box's edge, while the outer rows may lie up to half the
    // spacing inside it: 10 for a spacing of 20.
    EXPECT_NEAR(left, box.x, 1e-9);
    EXPECT_NEAR(right, box.x + box.width, 1e-9);
    EXPECT_LE(top - box.y, 10 + 1e-9);
    EXPECT_LE(box.y + box.height - bottom, 10 + 1e-9);
    EXPECT_EQ(buttons, 0);
}

TEST(Driver, WaitsRunOnTheVirtualClock) {
    Driver d;
    ASSERT_EQ(d.run("wait 1.5s\n").exitCode, 0);
    // The fixture runs at 30 ticks a second, so 1.5 seconds are 45 ticks.
    EXPECT_EQ(d.rt->ticks(), 45u);
    EXPECT_NEAR(d.rt->clock().now(), 1.5, 1e-9);

    // Frame rate 0: time goes on for timers, with no ticks.
    d.rt->stage().setFrameRate(0);
    // Due 0.9 and 1.8 seconds after its start, both inside the two seconds waited below.
    auto timer = d.rt->scheduler().createTimer(900, 2);
    int fired = 0;
    auto sub = timer->addListener(events::TimerTick, [&](Event&) { ++fired; });
    timer->start();
    // With no frame rate to go by, "wait 30" still takes one second; with "wait 1s" the clock goes
    // from 1.5 to 3.5.
    ASSERT_EQ(d.run("wait 30\nwait 1s\n").exitCode, 0);
    EXPECT_EQ(d.rt->ticks(), 45u);
    EXPECT_NEAR(d.rt->clock().now(), 3.5, 1e-6);
    EXPECT_EQ(fired, 2);
}

TEST(Driver, DeactivateAndActivateReachTheStage) {
    Driver d;
    std::vector<std::string> seen;
    Scope scope(d.rt.get());
    // Each listener copies type, because the loop variable is gone by the time an event arrives;
    // seen is shared by reference.
    for (const char* type : {events::Deactivate, events::Activate})
        scope.listen(d.rt->stage(), type, [&seen, type](Event&) { seen.push_back(type); });
    ASSERT_EQ(d.run("deactivate\nwait 2\nactivate\n").exitCode, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(Driver, QuitByTheAppEndsTheScriptWithItsStatus) {
    Driver d;
    Scope scope(d.rt.get());
    int ticks = 0;
    scope.onTick([&] {
        // Quits during the third of the ten ticks the script waits for.
        if (++ticks == 3) d.rt->services().app->quit(0);
    });
    // The expect could not pass if it were reached, so status 0 shows that the app's own status
    // ended the run.
    RunOutcome r = d.run("wait 10\nexpect buttons_mc/play_1 frame=99\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(d.rt->ticks(), 3u);
}

TEST(Driver, ExpectStageProperties) {
    Driver d;
    // Set away from the fixture's 30, so that the failing expect below has a different actual
    // value to report.
    d.rt->stage().setFrameRate(0);
    EXPECT_EQ(d.run("expect stage frameRate=0 quality=2 pointerVisible=true").exitCode, 0);
    RunOutcome r = d.run("expect stage frameRate=30");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("expected the stage's frameRate=30, actual frameRate=0"), std::string::npos) << r.message;
}

TEST(Driver, ExpectTraceHoldsALine) {
    Driver d;
    d.rt->services().trace.line("ads: initialised");
    EXPECT_EQ(d.run("expect trace contains=\"ads: initialised\"").exitCode, 0);
    EXPECT_EQ(d.run("expect trace contains!=\"ads: failed\"").exitCode, 0);
    // The text begins a line that is in the trace, yet this fails: contains compares whole lines,
    // not parts of them.
    RunOutcome r = d.run("expect trace contains=\"ads: init\"");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("to hold the line \"ads: init\""), std::string::npos) << r.message;
}

// A short silent WAV: 8 kHz mono 16-bit.
void writeWav(const std::string& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory; WAV fields are little-endian, so this counts on a
    // host that is too.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: 4000 samples make 8000 bytes of data and
    // 8036 here.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // Length of the format block, whose fields follow in fixed order: PCM, one channel, sample
    // rate, bytes a second, bytes a sample, bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // 8000 samples a second of 2 bytes each.
    u32(16000);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(0);
}

TEST(Driver, ExpectSoundReadsTheHeadlessRecords) {
    Driver d;
    test::TempDir tmp;
    std::string dir = tmp.path().string();
    std::filesystem::create_directories(dir + "/sounds");
    writeWav(dir + "/sounds/Bell.wav", 4000);  // half a second
    // Takes the folder above "sounds", not "sounds" itself. The WAV is written first, so it is
    // there when the sound is played.
    d.rt->services().sound = std::make_unique<HeadlessSound>(*d.rt, dir);
    d.rt->services().sound->play("Bell", 0, 1, 0.5);

    const ExpectCase cases[] = {
        {"expect sound asset=Bell", true},
        {"expect sound asset=Bell count=1 gain=0.5 loops=1 playing=true", true},
        {"expect sound asset=Bell gain=1", false},
        {"expect sound asset=Horn", false},
        {"expect sound asset!=Horn", true},
        {"expect sound volume=1", true},
    };
    // The cases share one Driver, since an expect uses no ticks and the bell is still sounding for
    // each of them.
    for (const ExpectCase& c : cases) {
        RunOutcome r = d.run(c.line);
        EXPECT_EQ(r.exitCode, c.passes ? 0 : 1) << c.line << ": " << r.message;
    }
    // One second outlasts the half-second bell. Its record stays after the end, so playing=false
    // still finds it.
    EXPECT_EQ(d.run("wait 1s\nexpect sound asset=Bell playing=false").exitCode, 0);
}

TEST(Driver, DumpDescribesTheDisplayList) {
    Driver d;
    test::TempDir tmp;
    std::string dir = tmp.path().string();
    // The tap puts play_2 on frame 2, so the dump must show the current state and not the initial
    // one.
    ASSERT_EQ(d.run("tap buttons_mc/play_2\ndump " + dir + "/tree.json\n").exitCode, 0);
    nlohmann::json tree = nlohmann::json::parse(test::readFile(dir + "/tree.json"));
    EXPECT_EQ(tree["class"], "Stage");
    const nlohmann::json& root = tree["children"][0];
    EXPECT_EQ(root["path"], "/");
    EXPECT_EQ(root["frame"], 1);
    EXPECT_EQ(root["totalFrames"], 2);
    // Found by name, so the test does not depend on the order of the children. It points into
    // tree, which must stay alive and unchanged.
    const nlohmann::json* play2 = nullptr;
    for (auto& child : root["children"])
        if (child["name"] == "buttons_mc")
            for (auto& b : child["children"])
                if (b["name"] == "play_2") play2 = &b;
    ASSERT_TRUE(play2);
    EXPECT_EQ((*play2)["path"], "buttons_mc/play_2");
    EXPECT_EQ((*play2)["class"], "ToggleButton");
    EXPECT_EQ((*play2)["frame"], 2);
    EXPECT_EQ((*play2)["label"], "on");
    EXPECT_EQ((*play2)["x"], 500);
    // The button's origin is its middle: x=500 less half the width of 100 gives a left edge of
    // 450.
    EXPECT_EQ((*play2)["bounds"]["x"], 450);
    EXPECT_EQ((*play2)["bounds"]["width"], 100);
    EXPECT_EQ((*play2)["visible"], true);
}

TEST(Driver, ScreenshotsAtFramesShowTheStage) {
    Driver d;
    test::TempDir tmp;
    std::string dir = tmp.path().string();
    HeadlessOptions opts;
    opts.frames = 3;
    // Frame 0 is taken before the script acts, so the button is still red. The tap's press and
    // release fill ticks 1 and 2, so frame 2 already shows it green.
    opts.screenshots = {{0, dir + "/zero.png"}, {2, dir + "/two.png"}};
    std::string script = dir + "/s.script";
    test::writeFile(script, "tap buttons_mc/play_1\nscreenshot " + dir + "/tapped.png\n");
    opts.scriptFile = script;
    RunOutcome r = d.host.run(opts);
    ASSERT_EQ(r.exitCode, 0) << r.message;
    // The script ends after two ticks and frames carries the run on to three.
    EXPECT_EQ(d.rt->ticks(), 3u);

    struct Expected {
        const char* file;
        std::uint32_t button;  // colour at the centre of play_1
    };
    for (Expected e : {Expected{"zero.png", 0xFF0000}, Expected{"two.png", 0x00FF00}, Expected{"tapped.png", 0x00FF00}}) {
        cairo_surface_t* png = cairo_image_surface_create_from_png((dir + "/" + e.file).c_str());
        // Cairo returns a surface even when the file cannot be read, so the failure shows only in
        // its status.
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << e.file;
        EXPECT_EQ(cairo_image_surface_get_width(png), 1280);
        EXPECT_EQ(cairo_image_surface_get_height(png), 800);
        // A point on the background, which the tap must leave as it was.
        EXPECT_EQ(test::pixelAt(png, 10, 10), 0x3366CCu) << e.file;
        EXPECT_EQ(test::pixelAt(png, 200, 600), e.button) << e.file;
        cairo_surface_destroy(png);
    }
}

}  // namespace
}  // namespace pv
