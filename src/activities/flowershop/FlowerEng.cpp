// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/flowershop/FlowerEng.h"

#include <algorithm>

#include "activities/flowershop/FlowerShopHolder.h"
#include "engine/art/ArtContract.h"
#include "engine/display/TextField.h"
#include "engine/base/Trace.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"

namespace pv::activities::flowershop {

namespace {

// Row "b" and column 3 give "b_3". A bouquet flower carries the same name as its shelf flower,
// which is how checkItem pairs them.
std::string shelfName(const char* row, int column) { return IndexedName::make(std::string(row) + "_", column); }

}  // namespace

FlowerEng::FlowerEng(const ClipInit& init)
    : Clip(init), panel_(*this, {"back", true, [] { Data::flowerShop.currentLevel = 1; }, {"end_mc"}}), idle_(*this), wrong_(scope()) {
    Scope& s = scope();
    for (const char* row : ShelfRows) {
        for (int column = 1; column <= Columns; ++column) {
            std::string name = shelfName(row, column);
            Buttons::wire(s, child(name), [this, name] { checkItem(name); });
        }
    }

    phone_ = clipChild(*this, "phone_mc");
    bouquet_ = clipChild(*this, "flower_mc");
    order_ = clipChild(*this, "order_mc");
    level_ = clipChild(*this, "level_mc");
    msg_ = clipChild(*this, "msg_mc");
    end_ = clipChild(*this, "end_mc");
    done_ = child("done");
    if (phone_) phone_->gotoAndStop(1);
    for (const ClipPtr& c : {bouquet_, order_, msg_, end_}) {
        if (c) c->setVisible(false);
    }

    const int n = level();
    for (const ClipPtr& c : {level_, order_, bouquet_}) {
        if (c) c->gotoAndStop(n);
    }
    timeNr_ = static_cast<std::size_t>(n) < Data::flowerShop.timeArrayFlower.size() ? Data::flowerShop.timeArrayFlower[n] : 0;

    if (end_) {
        endTitle_ = clipChild(*end_, "title");
        endBouquet_ = clipChild(*end_, "flower_mc");
        // The level's bouquet stands in the hidden panel from the start, so the panel's drawing
        // made ahead already holds it and "Done!" only has to show it.
        if (endBouquet_) endBouquet_->gotoAndStop(n);
        endDone_ = end_->child("done");
        endReplay_ = end_->child("replay");
    }
    Buttons::wire(s, endReplay_, [this] { goReplay(); });
    nextHandler_ = Buttons::wire(s, endDone_, [this] { goNext(); });
    Buttons::wire(s, done_, [this] { showP(); });
    if (done_) done_->setVisible(false);

    if (bouquet_) {
        totalItems_ = static_cast<int>(bouquet_->numChildren());
        bouquet_->setVisible(true);
        for (const DisplayObjectPtr& flower : bouquet_->children()) flower->setVisible(false);
    }

    if (auto clock = child("time_mc")) {
        if (auto* box = dynamic_cast<Container*>(clock.get())) timeText_ = std::dynamic_pointer_cast<TextField>(box->child("time_txt"));
    }
    if (!timeText_) AppLink::trace(*this, "art: flower shop \"" + name() + "\" lacks \"time_mc/time_txt\"");
    timer_ = s.timer(1000, 0);
    if (timer_) s.listen(*timer_, events::TimerTick, [this](Event&) { timeF(); });

    s.delay(RingDelay, [this] { ringPhone(); });
}

// Gives null both when the child is missing and when it is not a Clip, so users of the result test
// it first.
ClipPtr FlowerEng::clipChild(Container& in, const std::string& childName) {
    auto clip = std::dynamic_pointer_cast<Clip>(in.child(childName));
    if (!clip) AppLink::trace(*this, "art: \"" + in.name() + "\" lacks the clip \"" + childName + "\"");
    return clip;
}

int FlowerEng::level() { return std::clamp(Data::flowerShop.currentLevel, 1, Levels); }

bool FlowerEng::clockRunning() const { return timer_ && timer_->running(); }

void FlowerEng::popIn(DisplayObject& obj) {
    // Scaled to nothing before it becomes visible, so that it never shows at full size ahead of
    // the tween.
    obj.setScale(0);
    obj.setVisible(true);
    TweenProps full;
    full.scaleX = full.scaleY = 1.0;
    scope().tween(obj, PopSeconds, full, ease::backOut);
}

void FlowerEng::ringPhone() {
    if (!phone_) return;
    // The phone rests on frame 1 (a stop frame of its art): it plays on from there rather
    // than re-entering it, which would stop it again.
    phone_->gotoAndStop(1);
    phone_->play();
    ringing_ = Sounds::playEffect(runtime(), "PhoneS");
    scope().listen(*phone_, PhoneShowEvent, [this](Event&) { showMsg(); });
}

void FlowerEng::showMsg() {
    if (msg_) {
        msg_->gotoAndStop(1);
        popIn(*msg_);
    }
    if (ringing_) ringing_->stop();
    // Both delays count from this moment: the card comes after 1.5 s, the second message after 4
    // s, and play opens 2 s later, 6 s in all.
    scope().delay(OrderDelay, [this] { showOrder(); });
    scope().delay(SecondPartDelay, [this] { goN1(); });
}

void FlowerEng::showOrder() {
    if (order_) popIn(*order_);
}

void FlowerEng::goN1() {
    if (msg_) {
        // Shrunk before the frame changes, so the second text is not seen at the first one's size.
        msg_->setScale(0);
        msg_->gotoAndStop(2);
        popIn(*msg_);
    }
    scope().delay(PlayDelay, [this] { goN2(); });
}

void FlowerEng::goN2() {
    if (msg_) msg_->setVisible(false);
    if (phone_) phone_->gotoAndStop(1);
    canPlay_ = true;
    if (timer_) timer_->start();
    // The first order shows at once what to do; every order shows it again to a child who waits.
    idle_.follow([this] { return nextFlower(); }, level() == 1 ? IdleHint::Start::Now : IdleHint::Start::Later);
}

IdleHint::Gesture FlowerEng::nextFlower() const {
    if (!bouquet_) return {};
    for (const DisplayObjectPtr& flower : bouquet_->children()) {
        if (flower->visible()) continue;
        if (DisplayObjectPtr onShelf = child(flower->name())) return {{onShelf->x(), onShelf->y()}};
    }
    return {};
}

IdleHint::Gesture FlowerEng::at(const DisplayObjectPtr& button) const {
    if (!button || !button->visible() || !button->parent()) return {};
    Point p = globalToLocal(button->parent()->localToGlobal({button->x(), button->y()}));
    return {p};
}

void FlowerEng::timeF() {
    // Counted down before it is written: from 1, the same tick shows 0 and ends the round.
    --timeNr_;
    if (timeText_) timeText_->setText(std::to_string(timeNr_));
    if (timeNr_ <= 0) {
        timer_->stop();
        showEnd(2);
    }
}

void FlowerEng::checkItem(const std::string& flowerName) {
    if (!canPlay_ || !bouquet_) return;
    bool placed = false;
    for (const DisplayObjectPtr& flower : bouquet_->children()) {
        if (flower->visible() || flower->name() != flowerName) continue;
        flower->setVisible(true);
        placed = true;
        if (--totalItems_ == 0) {
            if (timer_) timer_->stop();
            if (done_) done_->setVisible(true);
            Sounds::playEffect(runtime(), "Bell2");
            idle_.follow([this] { return at(done_); });
        }
    }
    if (placed) {
        Sounds::sparkle(runtime());
    } else if (DisplayObjectPtr tapped = child(flowerName)) {
        wrong_.show(*tapped);
    } else {
        Sounds::wrong(runtime());
    }
}

void FlowerEng::showP() {
    Sounds::playButtonSound(runtime());
    showEnd(1);
}

void FlowerEng::showEnd(int number) {
    if (!end_) return;
    popIn(*end_);
    const bool delivered = number == 1;
    if (endTitle_) endTitle_->gotoAndStop(delivered ? 1 : 2);
    if (endBouquet_) {
        endBouquet_->gotoAndStop(delivered ? level() : 1);
        endBouquet_->setVisible(delivered);
    }
    if (delivered) {
        if (endReplay_) endReplay_->setVisible(false);
        Sounds::playEffect(runtime(), "GJ");
    } else if (endDone_) {
        endDone_->setVisible(false);
    }
    idle_.follow([this, delivered] { return at(delivered ? endDone_ : endReplay_); });
}

void FlowerEng::goNext() {
    Sounds::playButtonSound(runtime());
    nextHandler_.cancel();
    ++Data::flowerShop.currentLevel;
    if (Data::flowerShop.currentLevel <= Levels) {
        replayInHolder();
        return;
    }
    Data::flowerShop.currentLevel = 1;
    AppLink::of(*this).goToLoading();
}

void FlowerEng::goReplay() {
    Sounds::playButtonSound(runtime());
    replayInHolder();
}

void FlowerEng::replayInHolder() {
    if (auto* holder = dynamic_cast<Clip*>(parent())) {
        // This move replaces the shop that is running the call, so callers do nothing with their
        // members afterwards.
        holder->gotoAndStop(FlowerShopHolder::ReplayLabel);
    } else {
        AppLink::trace(*this, "flower shop \"" + name() + "\" has no holder clip to replay in");
    }
}

void FlowerEng::declare(ArtNeeds& needs) {
    for (const char* row : ShelfRows) needs.indexed(std::string(row) + "_", 1, Columns);
    needs.children({"phone_mc", "flower_mc", "order_mc", "level_mc", "msg_mc", "time_mc/time_txt", "done",
                    "end_mc/title", "end_mc/flower_mc", "end_mc/done", "end_mc/replay"});
    LeaveGamePanel::declare(needs);
}

}  // namespace pv::activities::flowershop
