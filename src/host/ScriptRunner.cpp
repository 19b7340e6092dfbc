// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/events/Event.h"
#include "engine/base/MessageText.h"
#include "engine/platform/Services.h"
#include "host/HeadlessSound.h"
#include "host/ObjectPath.h"
#include "host/TreeDump.h"

namespace pv {

namespace {

// Slack for = and != on numbers, the limit included: an actual 0.504 equals a wanted 0.5, while
// 0.52 does not.
constexpr double NumberTolerance = 0.01;

// Six significant digits, the stream's default, so a message may show a rounded value while the
// comparison used the full one.
std::string formatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool compareNumber(double actual, CompareOp op, double wanted) {
    switch (op) {
        case CompareOp::Equal: return std::fabs(actual - wanted) <= NumberTolerance;
        case CompareOp::NotEqual: return std::fabs(actual - wanted) > NumberTolerance;
        case CompareOp::Less: return actual < wanted;
        case CompareOp::Greater: return actual > wanted;
        case CompareOp::LessEqual: return actual <= wanted;
        case CompareOp::GreaterEqual: return actual >= wanted;
    }
    return false;
}

// An actual value read from an object, in the form its check compares.
// text is how a message shows the value.
struct Actual {
    // The of... functions fill these fields by position, so their order must not change without
    // them.
    bool present = false;
    double number = 0;
    bool flag = false;
    std::string text;

    static Actual ofNumber(double v) { return {true, v, false, formatNumber(v)}; }
    static Actual ofFlag(bool v) { return {true, 0, v, v ? "true" : "false"}; }
    static Actual ofText(std::string t) { return {true, 0, false, std::move(t)}; }
    std::string shown() const { return present ? text : "(none)"; }
};

// Absent when the object has no such property (a frame of a shape).
Actual readKey(const DisplayObject& obj, const std::string& key) {
    if (auto clip = dynamic_cast<const Clip*>(&obj)) {
        if (key == "frame") return Actual::ofNumber(clip->currentFrame());
        if (key == "totalFrames") return Actual::ofNumber(clip->totalFrames());
        if (key == "playing") return Actual::ofFlag(clip->isPlaying());
        if (key == "label") return Actual::ofText(clip->currentLabel());
    }
    if (key == "visible") return Actual::ofFlag(obj.visible());
    if (key == "exists") return Actual::ofFlag(true);
    if (key == "alpha") return Actual::ofNumber(obj.alpha());
    if (key == "x") return Actual::ofNumber(obj.x());
    if (key == "y") return Actual::ofNumber(obj.y());
    if (key == "scaleX") return Actual::ofNumber(obj.scaleX());
    if (key == "scaleY") return Actual::ofNumber(obj.scaleY());
    if (key == "rotation") return Actual::ofNumber(obj.rotation());
    if (key == "left" || key == "right") {
        // The edges of what it draws, in stage units; absent when it draws nothing.
        const Rect b = obj.boundsInStage();
        if (b.width <= 0 && b.height <= 0) return {};
        return Actual::ofNumber(key == "left" ? b.x : b.x + b.width);
    }
    if (auto tf = dynamic_cast<const TextField*>(&obj); tf && key == "text") return Actual::ofText(tf->text());
    // A drawing's text: its first one, as it shows (a label's shadow repeats it).
    if (auto sh = dynamic_cast<const Shape*>(&obj); sh && key == "text") {
        for (const GraphicsCommand& c : sh->graphics().commands())
            if (c.kind == GraphicsCommand::Kind::Text) return Actual::ofText(c.text);
    }
    return {};
}

// An absent value fails every check, != included: a shape without a frame does not pass frame!=3.
bool holds(const Actual& a, const Check& c) {
    if (!a.present) return false;
    switch (c.kind) {
        case ValueKind::Number: return compareNumber(a.number, c.op, c.number);
        // Matches when "the values are equal" and "equality was asked for" agree. Actual false
        // against playing!=true: not equal, and not asked to be, so it holds.
        case ValueKind::Bool: return (a.flag == c.flag) == (c.op == CompareOp::Equal);
        case ValueKind::Text: return (a.text == c.text) == (c.op == CompareOp::Equal);
    }
    return false;
}

std::string checkText(const Check& c) { return c.key + opText(c.op) + cutText(c.text); }

}  // namespace

ScriptRunner::ScriptRunner(HeadlessHost& host, std::string scriptName)
    : host_(host), name_(std::move(scriptName)) {}

// The exit code is 2 for a script that did not parse, with no command run, and 1 for a command
// that failed. Otherwise it is the app's own quit status, if it has one.
RunOutcome ScriptRunner::run(const ParsedScript& script) {
    RunOutcome out;
    if (!script.ok()) {
        out.exitCode = 2;
        out.message = name_ + ":" + std::to_string(script.errorLine) + ": " + script.error;
        return out;
    }
    for (const ScriptCommand& c : script.commands) {
        // Once the app is quitting the rest of the script is skipped, expect lines too, and that
        // alone is not a failure.
        if (host_.quitting()) break;
        std::string failure = execute(c);
        // The host can hold a screenshot error apart from what execute returned. It is looked at
        // after each command, and a failure of the command itself takes precedence.
        if (failure.empty() && !host_.screenshotError().empty()) failure = host_.screenshotError();
        if (!failure.empty()) {
            out.exitCode = 1;
            out.message = name_ + ":" + std::to_string(c.line) + ": " + cutText(c.source) + ": " + failure;
            return out;
        }
    }
    if (auto status = host_.quitStatus()) out.exitCode = *status;
    return out;
}

// One event, one step: the app gets a tick to handle it before the next is queued. A click
// therefore takes two ticks.
void ScriptRunner::pointer(PointerAction action, double x, double y) {
    host_.runtime().stage().queuePointer(action, x, y);
    host_.step();
}

// Finds the part of the object's bounds that lies on the stage. Returns "" and sets area, or
// returns the reason there is nothing to act on; callers must not use area after a reason.
std::string ScriptRunner::areaOf(const ScriptCommand& c, Rect& area) {
    Stage& stage = host_.runtime().stage();
    DisplayObjectPtr obj = findByPath(stage, c.path);
    if (!obj) return "no object matches " + cutText(c.path);
    Rect bounds = obj->boundsInStage();
    if (!bounds.valid) return pathOf(*obj) + " has nothing drawn to act on";
    // Clipping keeps the pointer on the stage. An object from x -100 to 100 gives the area 0 to
    // 100, and a tap lands at 50, not at the edge.
    area = bounds.intersected(Rect::of(0, 0, Stage::Width, Stage::Height));
    if (!area.valid) return pathOf(*obj) + " is not on the stage";
    return "";
}

// The middle of the visible part of the box. It goes by bounds alone, so the object need not be
// drawn at that point, nor be on top there. On failure, at is left alone.
std::string ScriptRunner::pointerAt(const ScriptCommand& c, Point& at) {
    Rect area;
    std::string err = areaOf(c, area);
    if (err.empty()) at = {area.x + area.width / 2, area.y + area.height / 2};
    return err;
}

// Rows `spacing` apart from half a spacing inside the top to half a spacing inside the bottom,
// left to right and back, a move a tick, no move longer than the spacing. The pointer's button
// stays as it is: held down, a paint tool covers the object's whole box.
std::string ScriptRunner::sweep(const ScriptCommand& c) {
    Rect area;
    std::string err = areaOf(c, area);
    if (!err.empty()) return err;
    const double s = c.spacing;
    // Rounded up so that no gap exceeds the spacing. For a box 120 by 120 and spacing 50 there are
    // 3 rows, at 25, 60 and 95 from the top, each with 3 moves of 40.
    const int rows = std::max(1, int(std::ceil(area.height / s)));
    const int moves = std::max(1, int(std::ceil(area.width / s)));
    for (int row = 0; row < rows; ++row) {
        double y = rows == 1 ? area.y + area.height / 2
                             : area.y + s / 2 + (area.height - s) * row / (rows - 1);
        if (rows > 1 && area.height < s) y = area.y + area.height / 2;
        // Runs to moves inclusive, so each row touches both the left and the right edge: 3 moves
        // need 4 points.
        for (int i = 0; i <= moves && !host_.quitting(); ++i) {
            // Odd rows count down, so the pointer starts each row on the side where it ended the
            // last one and doesn't cut across the box.
            double f = double(row % 2 == 0 ? i : moves - i) / moves;
            pointer(PointerAction::Move, area.x + area.width * f, y);
        }
    }
    return "";
}

// Runs one command and returns "" or the reason it failed, to which run adds the script name, line
// and source.
std::string ScriptRunner::execute(const ScriptCommand& c) {
    Stage& stage = host_.runtime().stage();
    switch (c.kind) {
        case CommandKind::Wait:
            for (int i = 0; i < c.ticks && !host_.quitting(); ++i) host_.step();
            return "";
        case CommandKind::WaitSeconds:
            host_.advanceSeconds(c.seconds);
            return "";
        case CommandKind::Down: pointer(PointerAction::Down, c.x, c.y); return "";
        case CommandKind::Move: pointer(PointerAction::Move, c.x, c.y); return "";
        case CommandKind::Up: pointer(PointerAction::Up, c.x, c.y); return "";
        case CommandKind::Click:
            pointer(PointerAction::Down, c.x, c.y);
            // The press may have made the app quit, in which case no release is sent.
            if (!host_.quitting()) pointer(PointerAction::Up, c.x, c.y);
            return "";
        case CommandKind::Tap:
        case CommandKind::Press:
        case CommandKind::Drag: {
            Point at;
            // The point is worked out once, before the press. If the object moves or goes away
            // when pressed, a tap still releases at the old spot.
            std::string err = pointerAt(c, at);
            if (!err.empty()) return err;
            pointer(PointerAction::Down, at.x, at.y);
            // Only a tap lets go. After press and drag the button stays down until a release, up,
            // tap or click sends Up, which is what lets a press followed by a sweep paint.
            if (c.kind == CommandKind::Tap && !host_.quitting()) pointer(PointerAction::Up, at.x, at.y);
            if (c.kind == CommandKind::Drag) {
                for (int i = 1; i <= c.ticks && !host_.quitting(); ++i) {
                    // Even steps along a straight line, with f exactly 1 on the last. From x 100
                    // to 200 in 10 ticks the moves go to 110, 120 and so on up to 200.
                    double f = static_cast<double>(i) / c.ticks;
                    pointer(PointerAction::Move, at.x + (c.x - at.x) * f, at.y + (c.y - at.y) * f);
                }
            }
            return "";
        }
        case CommandKind::Sweep: return sweep(c);
        case CommandKind::Release: {
            // Lets go where the stage last had the pointer, so a drag ends at its target.
            Point p = stage.pointer();
            pointer(PointerAction::Up, p.x, p.y);
            return "";
        }
        case CommandKind::Deactivate:
        case CommandKind::Activate: {
            // Dispatched straight to the stage without a step; a script that needs ticks to pass
            // afterwards has to wait for them.
            Event ev(c.kind == CommandKind::Activate ? events::Activate : events::Deactivate);
            stage.dispatch(ev);
            return "";
        }
        case CommandKind::Screenshot: {
            std::string err;
            host_.screenshot(c.file, err);
            return err;
        }
        case CommandKind::Dump: {
            std::string err;
            writeTreeDump(stage, c.file, err);
            return err;
        }
        case CommandKind::Expect: return expect(c);
    }
    return "";
}

std::string ScriptRunner::expect(const ScriptCommand& c) {
    switch (c.subject) {
        case ExpectSubject::Object: return expectObject(c);
        case ExpectSubject::Trace: return expectTrace(c);
        case ExpectSubject::Sound: return expectSound(c);
        case ExpectSubject::Stage: return expectStage(c);
    }
    return "";
}

// The object is looked up once for the whole line and may be null, since its absence can be just
// what the line expects. Checks run from left to right and the first that fails is reported.
std::string ScriptRunner::expectObject(const ScriptCommand& c) {
    DisplayObjectPtr obj = findByPath(host_.runtime().stage(), c.path);
    for (const Check& check : c.checks) {
        if (check.key == "exists") {
            // Folds value and operator into one wish: exists=false and exists!=true both give
            // false.
            bool wanted = check.flag == (check.op == CompareOp::Equal);
            if (bool(obj) != wanted)
                return "expected " + cutText(c.path) + " " + checkText(check) + ", actual exists=" +
                       (obj ? "true (" + pathOf(*obj) + ")" : std::string("false"));
            continue;
        }
        // Every key but exists needs an object to read, so a missing one fails the check even with
        // !=.
        if (!obj)
            return "expected " + cutText(c.path) + " " + checkText(check) + ", but no object matches " + cutText(c.path);
        Actual actual = readKey(*obj, check.key);
        if (!holds(actual, check)) {
            std::string what = actual.present ? check.key + "=" + actual.shown()
                                              : className(*obj) + " has no " + check.key;
            return "expected " + pathOf(*obj) + " " + checkText(check) + ", actual " + what;
        }
    }
    return "";
}

// Each check asks whether the trace contains a line; with != it must not. Nothing is stepped, so
// the trace is judged as it stands at this command.
std::string ScriptRunner::expectTrace(const ScriptCommand& c) {
    const Trace& trace = host_.runtime().services().trace;
    for (const Check& check : c.checks) {
        bool found = trace.contains(check.text);
        if (found != (check.op == CompareOp::Equal)) {
            std::string last = trace.lines().empty() ? "(empty)" : shownText(trace.lines().back(), 160);
            return std::string("expected the trace ") + (found ? "not to hold" : "to hold") + " the line " +
                   shownText(check.text, 160) + " (" + std::to_string(trace.lines().size()) + " lines, the last " +
                   last + ")";
        }
    }
    return "";
}

// Checks run from left to right and share two locals: asset= sets the name and collects its plays,
// and the keys after it read them. One line can thus test several sounds, each asset= starting
// over.
std::string ScriptRunner::expectSound(const ScriptCommand& c) {
    // The records exist only in the headless backend; with any other, or none, the cast gives null
    // and the line fails with a reason.
    auto* sound = dynamic_cast<HeadlessSound*>(host_.runtime().services().sound.get());
    if (!sound) return "this run keeps no sound records (not the headless sound backend)";
    std::string asset;
    std::vector<const PlaybackRecord*> plays;
    for (const Check& check : c.checks) {
        if (check.key == "volume") {
            double v = sound->globalVolume();
            if (!compareNumber(v, check.op, check.number))
                return "expected sound " + checkText(check) + ", actual volume=" + formatNumber(v);
            continue;
        }
        if (check.key == "asset") {
            asset = check.text;
            plays.clear();
            for (auto& r : sound->records())
                if (r.asset == asset) plays.push_back(&r);
            // asset!=A says that A has never played, so a single record fails it.
            if (check.op == CompareOp::NotEqual && !plays.empty())
                return "expected sound " + asset + " never to have played, but it played " +
                       std::to_string(plays.size()) + " times";
            // Alone on its line, asset=A says that A has played. With other checks it only
            // selects, so that "asset=A count=0" can pass.
            if (check.op == CompareOp::Equal && plays.empty() && c.checks.size() == 1)
                return "expected sound " + asset + " to have played, but it never did";
            continue;
        }
        if (check.key == "count") {
            if (!compareNumber(static_cast<double>(plays.size()), check.op, check.number))
                return "expected sound " + asset + " " + checkText(check) + ", actual count=" +
                       std::to_string(plays.size());
            continue;
        }
        // Playing, gain and loops need a playback to read. This comes after count, which has an
        // answer even for none.
        if (plays.empty()) return "expected sound " + asset + " " + checkText(check) + ", but it never played";
        // The other keys describe the latest playback of the asset.
        const PlaybackRecord& last = *plays.back();
        // The parser lets only playing, gain and loops get this far, so the last branch can take
        // loops for granted. A new sound key needs its own case before it.
        Actual a = check.key == "playing" ? Actual::ofFlag(last.outcome == PlaybackRecord::Outcome::Playing)
                                          : Actual::ofNumber(check.key == "gain" ? last.gain : last.loops);
        if (!holds(a, check))
            return "expected sound " + asset + " " + checkText(check) + ", actual " + check.key + "=" + a.text +
                   " (the latest of " + std::to_string(plays.size()) + " playbacks)";
    }
    return "";
}

std::string ScriptRunner::expectStage(const ScriptCommand& c) {
    const Stage& stage = host_.runtime().stage();
    for (const Check& check : c.checks) {
        // Quality is the fallback for whatever is neither pointerVisible nor frameRate, so a key
        // added to stageKeys must get a branch here too.
        Actual a = check.key == "pointerVisible"
                       ? Actual::ofFlag(stage.pointerVisible())
                       : Actual::ofNumber(check.key == "frameRate" ? stage.frameRate() : stage.quality());
        if (!holds(a, check)) return "expected the stage's " + checkText(check) + ", actual " + check.key + "=" + a.text;
    }
    return "";
}

// Parses the whole text before running, so an error on the last line still comes back with exit
// code 2 before the host has been stepped.
RunOutcome runScriptText(HeadlessHost& host, const std::string& text, const std::string& scriptName) {
    ScriptRunner runner(host, scriptName);
    return runner.run(parseScript(text));
}

}  // namespace pv
