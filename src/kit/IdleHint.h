// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// IdleHint: the rule every game screen gets for its hint. A screen says what its current hint
// is; after IdleSeconds without a touch (a press, a drag or a release anywhere on the stage)
// that hint plays again, and again after each further IdleSeconds. A touch takes a hint
// played so away again (a hand hides), and starts the count afresh. A screen with nothing to
// show (a step that is finishing) clears its hint. While the screen's leave-game panel is up,
// nothing plays.
//
// A hint is either the screen's own (how it plays, and how a touch takes it away) or the
// kit's hand (HintHand): tapping at a point, or showing a drag from a point along a path.
// Everything runs in the screen's Scope, so it ends with the screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geom.h"
#include "engine/events/EventDispatcher.h"
#include "kit/HintHand.h"

namespace pv {

class Clip;

class IdleHint {
public:
    // How long a child may sit without touching before the hint shows again.
    static constexpr double IdleSeconds = 6;

    explicit IdleHint(Clip& screen);
    ~IdleHint();
    IdleHint(const IdleHint&) = delete;
    IdleHint& operator=(const IdleHint&) = delete;

    enum class Start { Later, Now };
    // The current hint: `play` shows it; `stop`, if given, takes it away at a touch. With
    // Start::Now it plays at once. Setting a hint takes the one before away and restarts the
    // count.
    void set(std::function<void()> play, std::function<void()> stop = {}, Start start = Start::Later);
    // The kit's hand as the current hint: tapping at p, or showing a drag along `path`
    // (points in the screen's coordinates).
    void pointAt(Point p, Start start = Start::Later);
    void dragAlong(std::vector<Point> path, Start start = Start::Later);
    // The kit's hand showing what `current` answers each time the hint plays: one point, a tap
    // there; more, a drag along them; none, nothing. For a screen whose next move changes as
    // the child plays (the next flower, the next plain egg, the field that waits).
    using Gesture = std::vector<Point>;
    void follow(std::function<Gesture()> current, Start start = Start::Later);
    // The screen's own hand picture from now on, in place of the kit's.
    void useHand(DisplayObjectPtr hand);
    // No hint for now: nothing plays until a hint is set again.
    void clear();

    bool hasHint() const { return static_cast<bool>(play_); }
    // Whether the current hint is showing because it was played (at once or after idling).
    bool playing() const { return playing_; }
    HintHand& hand() { return *hand_; }

private:
    void listenForTouches();
    void touched();
    void arm();
    void play();
    void stopPlaying();

    Clip& screen_;
    std::unique_ptr<HintHand> hand_;
    std::function<void()> play_;
    std::function<void()> stop_;
    bool playing_ = false;
    bool pressed_ = false;
    Subscription countdown_;
    std::vector<Subscription> touches_;
};

}  // namespace pv
