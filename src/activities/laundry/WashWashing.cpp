// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Wash, the washing stage: sorting, then the colours wash and the whites wash step by step.
#include "activities/laundry/Wash.h"

#include "engine/Runtime.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/ClipFrames.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"

namespace pv::activities::laundry {

namespace {

// Takes no pointer input, neither itself nor through its children.
void ignorePointer(const DisplayObjectPtr& obj) {
    if (!obj) return;
    obj->setMouseEnabled(false);
    if (auto* box = dynamic_cast<Container*>(obj.get())) box->setMouseChildren(false);
}

// Turns the raw currentTarget into an owning pointer, so the item stays alive while the handler
// works. Gives null when there is no target or no shared owner.
DisplayObjectPtr holder(Event& ev) { return ev.currentTarget ? ev.currentTarget->weak_from_this().lock() : nullptr; }

}  // namespace

// Sets up sorting and creates what later steps need. The timer is only created here; startWash
// starts it for both washes, so its Complete listener is added once.
void Wash::initWash() {
    traceMissing(false);
    for (int n = 1; n <= Garments; ++n) {
        makeDraggable(child(IndexedName::make("white_", n)), &Wash::dragClothing);
        makeDraggable(child(IndexedName::make("color_", n)), &Wash::dragClothing);
    }
    for (const char* pile : {"pile_1", "pile_2"}) {
        // The pile pieces start hidden, and dropClothing reveals one for each garment that lands.
        if (auto box = childAs<Container>(pile)) hideChildren(*box, "item_", 1, Garments);
    }
    washTimer = scope().timer(WashTickMs, WashTicks);
    if (washTimer) scope().listen(*washTimer, events::Complete, [this](Event&) { doneWashing(); });
    for (const char* place : {"dropzone_1", "dropzone_2", "zone", "trayzone"}) ignorePointer(child(place));
    hint = clip("hint_mc");
    ignorePointer(hint);
    if (hint) hint->gotoAndStop(1);
    back = child("back_button");
    if (auto next = child("next")) next->setVisible(false);
    if (hint) dressAvatar(hint->childAs<Container>("girl"));
}

// ---- sorting ----------------------------------------------------------------------------------

void Wash::dragClothing(Event& ev) {
    if (auto item = holder(ev)) pickUp(*item, &Wash::dropClothing);
}

void Wash::dropClothing() {
    const bool white = carried_.item->name().rfind("white_", 0) == 0;
    DisplayObjectPtr item = droppedOn(white ? "dropzone_2" : "dropzone_1", 1, &Wash::tweenBack);
    if (!item) return;
    showChrome(true);
    item->setVisible(false);
    dropDraggable(item);
    auto n = IndexedName::number(item->name());
    if (auto pile = childAs<Container>(white ? "pile_2" : "pile_1"); pile && n) {
        if (auto shown = pile->child(IndexedName::make("item_", *n))) shown->setVisible(true);
    }
    ++(white ? whiteCount : colorCount);
    Sounds::cloth(runtime());
    noActiveTween = true;
    if (whiteCount == Garments && colorCount == Garments) {
        stepHint();
        onClickOnce(child("door"), &Wash::openDoorForColor);
        washingInstance = 1;
    }
}

// ---- a wash -----------------------------------------------------------------------------------

void Wash::openDoorForColor() {
    stepHint();
    if (auto door = clip("door")) door->nextFrame();
    makeDraggable(child("drag_1"), &Wash::dragPile);
    Sounds::doorOpen(runtime());
}

// What moves is a separate handle: drag_1 becomes visible while pile_1, with the same number, is
// hidden. A missed drop therefore has its own return, tweenBackPile.
void Wash::dragPile(Event& ev) {
    auto handle = holder(ev);
    if (!handle || !pickUp(*handle, &Wash::dropPile)) return;
    handle->setAlpha(1);
    if (auto n = IndexedName::number(handle->name())) {
        if (auto pile = child(IndexedName::make("pile_", *n))) pile->setVisible(false);
    }
}

void Wash::dropPile() {
    DisplayObjectPtr handle = droppedOn("zone", 1, &Wash::tweenBackPile);
    if (!handle) return;
    handle->setVisible(false);
    dropDraggable(handle);
    if (auto door = clip("door")) door->gotoAndStop(IndexedName::make("open_", washingInstance));
    onClickOnce(child("door"), &Wash::closeDoor);
    Sounds::cloth(runtime());
    stepHint();
    noActiveTween = true;
}

void Wash::closeDoor() {
    stepHint();
    if (auto door = clip("door")) door->nextFrame();
    onClickOnce(child("tray"), &Wash::openTray);
    Sounds::doorClose(runtime());
}

void Wash::openFor(const char* part, const DisplayObjectPtr& piece, void (Wash::*drag)(Event&)) {
    stepHint();
    if (auto opened = clip(part)) opened->gotoAndStop(2);
    makeDraggable(piece, drag);
}

void Wash::pickUpShown(Event& ev, DropHandler onDrop) {
    auto piece = holder(ev);
    if (piece && pickUp(*piece, onDrop)) ClipFrames::show(piece, 2);
}

void Wash::openTray() {
    openFor("tray", child("detergent_3"), &Wash::dragDetergent);
    Sounds::tray(runtime());
}

void Wash::dragDetergent(Event& ev) { pickUpShown(ev, &Wash::dropDetergent); }

void Wash::dropDetergent() {
    DisplayObjectPtr bottle = droppedOn("trayzone", 1, &Wash::tweenBackDetergent);
    if (!bottle) return;
    bottle->setVisible(false);
    noActiveTween = true;
    if (auto tray = clip("tray")) tray->gotoAndPlay(bottle->name());
    detergentDone = true;
    Sounds::detergent(runtime());
    // The bottle stays away while the drawer shows it pouring: it comes back on the 80th frame
    // tick after this one.
    Runtime* rt = runtime();
    const std::uint64_t dropped = rt ? rt->ticks() : 0;
    pouring_.cancel();
    pouring_ = scope().onTick([this, rt, dropped] {
        if (rt && rt->ticks() - dropped < PouringTicks) return;
        pouring_.cancel();
        tweenBackDetergent();
    });
}

void Wash::tweenBackDetergent() {
    DisplayObjectPtr bottle = carried_.item;
    bottle->setVisible(true);
    flyBack([this, bottle] {
        showChrome(true);
        ClipFrames::show(bottle, 1);
        if (!detergentDone) return;
        stepHint();
        detergentDone = false;
        dropDraggable(bottle);
        if (bottle->name() == "detergent_3") {
            makeDraggable(child(IndexedName::make("detergent_", washingInstance)), &Wash::dragDetergent);
        } else {
            onClickOnce(child("tray"), &Wash::closeTray);
        }
    });
}

void Wash::closeTray() {
    stepHint();
    if (auto tray = clip("tray")) tray->gotoAndStop(1);
    onClickOnce(child("button"), &Wash::startWash);
    Sounds::tray(runtime());
}

void Wash::startWash() {
    stepHint();
    if (hint) hint->setMouseChildren(true);
    if (auto door = clip("door")) door->play();
    if (washTimer) washTimer->start();
    turnButton(ButtonTurn);
    if (hint) {
        DisplayObjectPtr skip = hint->child("ad");
        adClick_ = onClickOnce(skip, &Wash::skipWithAd);
        // Without adverts the skip shows none, so it carries no "Ad" badge.
        auto* button = dynamic_cast<Container*>(skip.get());
        if (button && AppLink::advertsOff(*this)) {
            if (auto badge = button->child("badge")) badge->setVisible(false);
        }
    }
    Sounds::washingMachine(runtime());
}

void Wash::skipWithAd() {
    if (hint) hint->setMouseChildren(false);
    adClick_.cancel();
    // The app reports no failure of asking or showing: an advert that is shown, one that is not
    // loaded and a missing advert service all let the skip go ahead.
    switch (AppLink::of(*this).showInterstitial()) {
        case AppLink::InterstitialOutcome::Shown:
        case AppLink::InterstitialOutcome::NotLoaded:
        case AppLink::InterstitialOutcome::Absent: break;
    }
    // The timer must stop here, or its Complete event could call doneWashing a second time and
    // push the hint a step too far.
    if (washTimer) washTimer->stop();
    Sounds::stopChannel();
    doneWashing();
}

// Reached from the timer's end or from the skip. Resetting the timer gives the second wash its
// full 30 ticks, and cancelling adClick_ withdraws an unused skip.
void Wash::doneWashing() {
    stepHint();
    if (hint) hint->setMouseChildren(false);
    adClick_.cancel();
    if (washTimer) washTimer->reset();
    if (auto door = clip("door")) door->gotoAndStop(1);
    auto clean = child(IndexedName::make("clean_", washingInstance));
    // The clean load is shown now but can be dragged only after the door has been clicked open.
    if (clean) clean->setVisible(true);
    onClickOnce(child("door"), &Wash::openDoorWithClothes);
    turnButton(0);
}

void Wash::openDoorWithClothes() {
    openFor("door", child(IndexedName::make("clean_", washingInstance)), &Wash::dragClean);
    Sounds::doorOpen(runtime());
}

void Wash::dragClean(Event& ev) { pickUpShown(ev, &Wash::dropClean); }

void Wash::dropClean() {
    DisplayObjectPtr load = droppedOn(IndexedName::make("dropzone_", washingInstance), 1, &Wash::tweenBack);
    if (!load) return;
    load->setVisible(false);
    dropDraggable(load);
    if (auto pile = clip(IndexedName::make("pile_", washingInstance))) {
        pile->gotoAndStop(2);
        pile->setVisible(true);
    }
    Sounds::cloth(runtime());
    stepHint();
    noActiveTween = true;
    if (washingInstance == 1) {
        washingInstance = 2;
        makeDraggable(child("drag_2"), &Wash::dragPile);
        return;
    }
    if (auto next = child("next")) next->setVisible(true);
    onClickOnce(child("next"), &Wash::goNext);
    for (int n = 1; n <= 3; ++n) dropDraggable(child(IndexedName::make("detergent_", n)));
    AppLink::of(*this).playRewardFanfare();
}

void Wash::goNext() {
    for (int n = 1; n <= 3; ++n) {
        if (auto bottle = child(IndexedName::make("detergent_", n))) bottle->setVisible(false);
    }
    gotoAndStop(2);
}

// Turns to an absolute angle: startWash asks for 180 and doneWashing for 0, so the second wash
// starts from the same position as the first.
void Wash::turnButton(double degrees) {
    TweenProps to;
    to.rotation = degrees;
    tweenChild("button", TweenSeconds, to);
}

}  // namespace pv::activities::laundry
