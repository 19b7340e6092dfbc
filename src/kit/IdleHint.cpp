// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/IdleHint.h"

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/LeaveGamePanel.h"

namespace pv {

IdleHint::IdleHint(Clip& screen) : screen_(screen), hand_(std::make_unique<HintHand>(screen)) {
    listenForTouches();
    // A screen made before it is placed on the stage listens from the moment it is.
    if (touches_.empty()) {
        screen_.scope().listenOnce(screen_, events::AddedToStage, [this](Event&) { listenForTouches(); });
    }
}

IdleHint::~IdleHint() = default;

void IdleHint::listenForTouches() {
    if (!touches_.empty()) return;
    Stage* stage = screen_.stage();
    if (!stage) return;  // off the stage there is nobody to touch it; set() tries again
    Scope& s = screen_.scope();
    touches_.push_back(s.listen(*stage, events::PointerDown, [this](Event&) {
        pressed_ = true;
        touched();
    }));
    touches_.push_back(s.listen(*stage, events::PointerUp, [this](Event&) {
        pressed_ = false;
        touched();
    }));
    // A drag is a touch all along; a mouse moved with no button down is not.
    touches_.push_back(s.listen(*stage, events::PointerMove, [this](Event&) {
        if (pressed_) touched();
    }));
}

void IdleHint::set(std::function<void()> play, std::function<void()> stop, Start start) {
    listenForTouches();
    stopPlaying();
    play_ = std::move(play);
    stop_ = std::move(stop);
    if (start == Start::Now) this->play();
    arm();
}

void IdleHint::pointAt(Point p, Start start) {
    follow([p] { return Gesture{p}; }, start);
}

void IdleHint::dragAlong(std::vector<Point> path, Start start) {
    follow([path] { return path; }, start);
}

void IdleHint::follow(std::function<Gesture()> current, Start start) {
    set(
        [this, current = std::move(current)] {
            Gesture gesture = current();
            if (gesture.empty()) hand_->hide();
            else if (gesture.size() == 1) hand_->tapAt(gesture.front());
            else hand_->drag(std::move(gesture));
        },
        [this] { hand_->hide(); }, start);
}

void IdleHint::useHand(DisplayObjectPtr hand) {
    stopPlaying();
    hand_ = std::make_unique<HintHand>(screen_, std::move(hand));
}

void IdleHint::clear() {
    stopPlaying();
    play_ = nullptr;
    stop_ = nullptr;
    countdown_.cancel();
}

void IdleHint::touched() {
    stopPlaying();
    arm();
}

void IdleHint::arm() {
    countdown_.cancel();
    if (!play_) return;
    countdown_ = screen_.scope().delay(IdleSeconds, [this] {
        // A finger resting on the screen is a touch all along; while the leave-game panel asks
        // its question, nothing points past it.
        DisplayObjectPtr leavePanel = screen_.child(LeaveGamePanel::PanelName);
        if (!pressed_ && !(leavePanel && leavePanel->visible())) play();
        arm();
    });
}

void IdleHint::play() {
    if (!play_) return;
    play_();
    playing_ = true;
}

void IdleHint::stopPlaying() {
    if (playing_ && stop_) stop_();
    playing_ = false;
}

}  // namespace pv
