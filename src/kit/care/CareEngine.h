// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// CareEngine: the step engine of the care games. Every frame of the game clip is one step;
// at its start the engine scans the frame's children (in stacking order, bottom first) and
// wires the step from their names alone, by containment:
//   "move_" items (counted) and "drop_" targets of a drag step with the tool "tool_" + step;
//   "showItem_" items (counted) faded in by rubbing the alpha tool "alphaTool_" + step;
//   "clickItem_" hidden items (counted) found by tapping, with "anim_mc" played where found;
//   "drawTool_" + step, a paint step (PaintStep); "clickTool_" + step, a tool that is tapped
//   away; "stars" (sparkle), "hint_mc" (the hint) and "done" (the final button).
// Every step shows its own hint when it starts, deaf to the pointer: a drag step's hint is a
// hand that shows the gesture (from the tool to an item still to carry and on to the
// target), a find step's taps at a thing still hidden, any other plays as the art draws it.
// After IdleHint::IdleSeconds without a touch the step's hint plays again.
// The last tool found is the step's tool. A finished step leads, through the transition clip
// "tranz_mc", to the next frame and its scan. Throughout, tools, the carried item and the
// custom "cursor" are hidden above the line y = 175. "back" opens the leave-game panel.
//
// A game class gives its CareSettings to the constructor and calls startGame() at the end of
// its own constructor (the scan runs the game's hooks, which need the game built). The game
// clip sits at the stage origin, unscaled: its coordinates are stage coordinates.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "kit/HintHand.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"
#include "kit/ToolCursor.h"
#include "kit/care/AlphaStep.h"
#include "kit/care/CareSettings.h"
#include "kit/care/CareState.h"
#include "kit/care/DragStep.h"
#include "kit/care/PaintStep.h"

namespace pv {

class CareEngine : public Clip {
public:
    static constexpr double ToolLine = 175;    // tools do not show above this y
    static constexpr double ReturnSeconds = 0.3;
    static constexpr double TransitionPauseSeconds = 1;
    static constexpr double ClickToolDrop = 1000;
    static constexpr double ClickToolSeconds = 0.5;

    CareEngine(const ClipInit& init, CareSettings settings);
    ~CareEngine() override;

    // Stops the per-tick tool-zone check (the game does it itself before it leaves).
    void removeCheck();

    const CareSettings& settings() const { return settings_; }
    CareState& state() { return state_; }
    const CareState& state() const { return state_; }
    // The step number: the frame shown.
    int step() const { return currentFrame(); }
    // The pointer in the game's coordinates.
    Point pointer() const { return pointerLocal(); }

    // What the steps share. The step's hint: shown (playing again: a drag step's gesture starts
    // over from the tool) or hidden.
    void showHint(bool shown);
    // The step needs nothing more of the child (its task runs on by itself): the hint hides
    // and plays no more until the next step.
    void endStepHint();
    // The rule of the idle hint, as the step set it up.
    const IdleHint& idleHint() const { return idle_; }
    // The points of a drag step's gesture: the tool's resting point, the item still to carry
    // nearest to it, the set's target (empty when nothing is left to carry).
    std::vector<Point> dragGesture() const;
    void setCustomMouse();
    void setDefaultMouse();
    // The held tool (and what it carries) jumps to the pointer and follows it again; or stays
    // where it is while the pointer moves (a tool picked up by a tap waits for the next tap).
    void followPointer();
    void holdStill();
    void startSound();
    // A held tool has done the step's task: it is hidden, the normal pointer returns, and
    // step completion begins.
    void toolDone(DisplayObject& tool);
    // A step's task is done: step completion (the bell and a pause, or at once), then the
    // transition.
    void stepDone();
    void startTranzAnim();
    // The tool tweens back to its resting point, then `then` runs. Cancelling the subscription
    // stops it where it is (the tool is pressed again on its way).
    Subscription returnTool(DisplayObject& tool, std::function<void()> then);
    // The tool is put back on its resting point at once (its step is over: it never enters the
    // next step where the finger left it).
    void sendToolHome(DisplayObject& tool);
    // A child becomes the step's tool: frame 1, its resting point recorded.
    void adoptTool(const DisplayObjectPtr& tool);
    // The tool's looks (a game with variants shifts them).
    virtual int restingLook() const { return 1; }
    virtual int workingLook() const { return 2; }
    // The paint step's painter (tests and games may read its measure).
    const PaintStep& paintStep() const { return paint_; }
    // A paint tool is pressed (a game may make room for the painting).
    virtual void toolPressed() {}

    // What every care game's class looks up in its art, for its room's art contract.
    static void declare(ArtNeeds& needs);
    // What a paint step s looks up on its frame: "drawTool_s", "myObj_s", "draw_holder_s",
    // "maskMc_s", "aaa_s" and "hitZone".
    static void declarePaintStep(ArtNeeds& needs, int step);

protected:
    // Creation's last part: scans step 1. Called by the game class at the end of its constructor.
    void startGame();
    // The next step at once, in this tick, without the transition (a step of the game's own that
    // ends itself).
    void nextStepAtOnce();
    // Hooks for the games built on the engine.
    virtual void prepareStep() {}                                   // before each scan
    virtual void scanChild(const DisplayObjectPtr& child) {}        // each child, after the engine's rows
    virtual void hiddenItemScanned(DisplayObject& item) {}          // a "clickItem_" at the scan
    virtual void hiddenItemFound(DisplayObject& item) {}            // ... and when tapped
    virtual void hiddenItemsAllFound() {}

private:
    void initMove();
    void scan(const DisplayObjectPtr& child);
    void setUpStepHint();
    bool isDragStep() const;
    DisplayObjectPtr nextHiddenItem() const;
    void checkTool();
    void moveCursor();
    void resetSount();
    bool toolAtWork() const;
    void nextFr();
    void tranzInv();
    void startClickTool(const DisplayObjectPtr& tool);
    void finishClick();
    void playClickAnim(const DisplayObjectPtr& item);
    void goNext();

    CareSettings settings_;
    CareState state_;
    LeaveGamePanel panel_;
    DragStep drag_;
    AlphaStep alpha_;
    PaintStep paint_;
    IdleHint idle_;
    std::unique_ptr<HintHand> stepHand_;  // the hint of a drag or find step, moved by the engine
    ClipPtr cursor_;
    DisplayObjectPtr tranz_;
    Subscription checkSub_;
    Subscription clickToolSub_;
    std::vector<Subscription> doneSubs_;
    std::map<const DisplayObject*, Subscription> findSubs_;
    bool leaving_ = false;
    ToolCursor toolCursor_;
};

}  // namespace pv
