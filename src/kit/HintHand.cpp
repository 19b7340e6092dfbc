// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/HintHand.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"

namespace pv {

namespace {

void letPointerThrough(DisplayObject& obj) {
    obj.setMouseEnabled(false);
    if (auto* box = dynamic_cast<Container*>(&obj)) box->setMouseChildren(false);
}

}  // namespace

HintHand::HintHand(Clip& screen, DisplayObjectPtr hand) : screen_(screen), hand_(std::move(hand)) {
    if (!hand_) return;
    letPointerThrough(*hand_);
    home_ = {hand_->x(), hand_->y()};
    homeScaleY_ = hand_->scaleY();
}

HintHand::~HintHand() {
    motion_.cancel();
    if (hand_ && !ownHand_) {
        hand_->setPosition(home_.x, home_.y);
        hand_->setScaleY(homeScaleY_);
    }
}

void HintHand::declare(ArtNeeds& needs) { needs.label(TapLabel).label(HoldLabel); }

bool HintHand::ensureHand() {
    if (hand_) return true;
    Runtime* rt = screen_.runtime();
    if (!rt) return false;
    hand_ = rt->instantiate(Symbol);  // the runtime traces a library without it
    if (!hand_) return false;
    ownHand_ = true;
    letPointerThrough(*hand_);
    hand_->setVisible(false);
    screen_.addChild(hand_);
    return true;
}

void HintHand::showAt(Point p, const char* look) {
    hand_->setPosition(p.x, p.y);
    hand_->setVisible(true);
    if (ownHand_ && hand_->parent() == &screen_) screen_.setChildIndex(hand_.get(), screen_.numChildren() - 1);
    if (auto* clip = dynamic_cast<Clip*>(hand_.get())) {
        if (clip->frameOfLabel(look) > 0) {
            if (look == std::string(TapLabel)) clip->gotoAndPlay(look);
            else clip->gotoAndStop(look);
        } else {
            clip->gotoAndPlay(1);
        }
    }
    keepOnStage();
}

void HintHand::keepOnStage() {
    hand_->setScaleY(std::abs(hand_->scaleY()));
    const Rect below = hand_->boundsInStage();
    if (!below.valid || below.y + below.height <= Stage::Height) return;
    // Turned over about its origin the finger stays on the point; kept so only where the hand
    // then fits better.
    const double under = below.y + below.height - Stage::Height;
    hand_->setScaleY(-hand_->scaleY());
    const Rect above = hand_->boundsInStage();
    if (above.valid && -above.y >= under) hand_->setScaleY(-hand_->scaleY());
}

void HintHand::tapAt(Point p) {
    if (!ensureHand()) return;
    motion_.cancel();
    path_.clear();
    showAt(p, TapLabel);
}

void HintHand::drag(std::vector<Point> path) {
    if (path.empty() || !ensureHand()) return;
    if (path.size() == 1) {
        tapAt(path.front());
        return;
    }
    path_ = std::move(path);
    startGesture();
}

void HintHand::startGesture() {
    motion_.cancel();
    leg_ = 0;
    showAt(path_.front(), HoldLabel);
    nextLeg();
}

void HintHand::nextLeg() {
    if (leg_ + 1 >= path_.size()) {
        motion_ = screen_.scope().delay(RestSeconds, [this] { startGesture(); });
        return;
    }
    const Point from = path_[leg_];
    const Point to = path_[++leg_];
    const double seconds = std::max(MinLegSeconds, std::hypot(to.x - from.x, to.y - from.y) / Speed);
    TweenProps props;
    props.x = to.x;
    props.y = to.y;
    motion_ = screen_.scope().tween(*hand_, seconds, props, {}, [this] { nextLeg(); });
}

void HintHand::hide() {
    motion_.cancel();
    path_.clear();
    if (!hand_) return;
    hand_->setVisible(false);
    if (auto* clip = dynamic_cast<Clip*>(hand_.get())) clip->stop();
}

bool HintHand::shown() const { return hand_ && hand_->visible(); }

}  // namespace pv
