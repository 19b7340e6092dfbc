// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/LevelSelect.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/display/Stage.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"
#include "kit/SavingNotice.h"
#include "kit/Sounds.h"
#include "kit/StoredChoices.h"
#include "shell/MainClass.h"
#include "shell/UnlockAnim.h"

namespace pv {

namespace {

std::string indexed(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

StripLimits LevelSelect::stripLimits(double stripWidth) {
    const double dragLeft = Stage::Width - stripWidth;
    const double lowerSnapToLimit = dragLeft + LowerSnapInset;
    return {.startX = StartX,
            .dragBounds = Rect::of(dragLeft, StripY, DragRight - dragLeft, 0),
            .upperSnapToLimit = UpperSnapToLimit,
            .lowerSnapToLimit = lowerSnapToLimit,
            .leftTurn = lowerSnapToLimit + LeftTurnInset,
            .rightTurn = AutoScrollRightTurn};
}

LevelSelect::LevelSelect(const ClipInit& init) : Clip(init) {
    strip_ = childAs<Container>("buttons_mc");
    if (!strip_) {
        if (runtime()) runtime()->trace().line("art: the hub has no level strip \"buttons_mc\"");
        return;
    }
    // The strip's own width: its art is exactly as wide as its shelf.
    const double width = strip_->getBounds(strip_.get()).width * strip_->scaleX();
    scroller_ = std::make_unique<StripScroller>(*this, *strip_, stripLimits(width));
    Buttons::wire(scope(), strip_->child("goPromo"), [this] { goPromo(); });
    Buttons::wire(scope(), strip_->child("easter"), [this] { goEaster(); });
    strip_->setY(StripY);
    for (int n = 1; n <= Levels; ++n) wireLevel(n);
    scroller_->start();
    if (auto girl = childAs<Container>("girl")) StoredChoices::showAvatarOutfit(*girl);
    MainClass* main = MainClass::of(*this);
    if (main && main->rewardedVideoAd()) {
        scope().track(main->rewardedVideoAd()->reward.subscribe([this](AdReward) { rewardHandler(); }));
    }
    SavingNotice::showOn(*this);  // the hub is drawn in stage coordinates
}

// Ends the scope while the members still exist; the base destructor runs only after they are gone,
// and handlers captured this.
LevelSelect::~LevelSelect() { scope().end(); }

void LevelSelect::wireLevel(int n) {
    auto play = strip_->child(indexed("play_", n));
    auto lock = strip_->child(indexed("unlockAnim_", n));
    // Levels count from 1 and index the list directly, so slot 0 is no level; a list too short for
    // n reads as locked.
    const bool unlocked = n < static_cast<int>(Data::unlockedLevels.size()) && Data::unlockedLevels[n];
    if (unlocked) {
        if (play) {
            play->setVisible(true);
            Buttons::wire(scope(), *play, [this](Event& ev) { startLevel(ev); });
        }
        if (lock) lock->setVisible(false);
    } else {
        if (play) play->setVisible(false);
        if (lock) {
            lock->setVisible(true);
            // Kept by level number so that unlockClick can cancel just this lock.
            unlockSubs_[n] = Buttons::wire(scope(), *lock, [this](Event& ev) { unlockClick(ev); });
        }
    }
}

void LevelSelect::startLevel(Event& ev) {
    if (!scroller_ || scroller_->mouseMoved()) return;
    auto n = IndexedName::number(ev.currentTarget ? ev.currentTarget->name() : "");
    if (!n) return;
    scroller_->stopSpeedSampler();
    Sounds::playButtonSound(runtime());
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop(root->currentFrame() + *n);
}

void LevelSelect::goPromo() {
    if (scroller_->mouseMoved()) return;
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("promo");
}

void LevelSelect::goEaster() {
    if (scroller_->mouseMoved()) return;
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("easter");
}

void LevelSelect::unlockClick(Event& ev) {
    // Besides the drag test, a lock needs readyToClick, which is off for a while after a reward,
    // and unlockReady, which is off while another unlock runs.
    if (scroller_->mouseMoved() || !readyToClick || !Data::unlockReady) return;
    DisplayObject* target = ev.currentTarget;
    auto n = IndexedName::number(target ? target->name() : "");
    if (!n) return;
    Data::levelToGo = *n;
    rewardIndex = *n;
    Data::unlockReady = false;
    // The animation's last frame makes unlockReady true again. If the hub ends before that
    // (another level tapped meanwhile), nothing else would, and no lock could open again
    // for the rest of the run: the hub's end does it then.
    if (!unlockGuard_.active()) unlockGuard_ = scope().track(Subscription([] { Data::unlockReady = true; }));
    if (auto anim = std::dynamic_pointer_cast<Clip>(target->weak_from_this().lock())) {
        anim->gotoAndPlay(UnlockAnim::StartFrame);
    }
    // A second tap on this lock does nothing from here on; the range test keeps a number read from
    // a name within the levels wired.
    if (*n >= 1 && *n <= Levels) unlockSubs_[*n].cancel();
    if (auto play = strip_->child(indexed("play_", *n))) {
        // The button can be tapped at once in principle, but starts at scale 0 and grows to full
        // size after the delay.
        play->setScale(0);
        play->setVisible(true);
        Buttons::wire(scope(), *play, [this](Event& e) { startLevel(e); });
        TweenProps to;
        to.scaleX = 1;
        to.scaleY = 1;
        scope().tween(*play, UnlockGrowSeconds, to, {}, {}, UnlockGrowDelay);
    }
}

void LevelSelect::rewardHandler() {
    readyToClick = false;
    if (rewardIndex >= 0 && rewardIndex < static_cast<int>(Data::unlockedLevels.size())) {
        Data::unlockedLevels[rewardIndex] = true;
    }
    scope().delay(ReadyAgainDelay, [this] { readyToClick = true; });
    Data::saveState(runtime());
}

}  // namespace pv
