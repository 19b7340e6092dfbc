// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Wash, the drying stage: the clean garments hung on two lines, each with two pegs.
#include "activities/laundry/Wash.h"

#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"

namespace pv::activities::laundry {

namespace {

// The places of both lines share one numbering: the first line has garments 1 to 6 and the second
// 7 to 11. The same number picks the garment's frame in the basket item, its place "clothing_n"
// and its peg marks "pin_n".
constexpr int FirstLineGarments = 6;
constexpr int SecondLineGarments = 5;
constexpr int SecondLineFirst = 7;

}  // namespace

// Prepares the first line. The cleared carried_ lets go of the item last dragged in the washing
// stage, and the rest positions read here are the base for later slides and lifts.
void Wash::initDry() {
    traceMissing(true);
    carried_ = {};
    if (auto next = child("next")) next->setVisible(false);
    makeDraggable(child("drag_item"), &Wash::dragItem);
    makeDraggable(child("drag_pin"), &Wash::dragPin);
    if (auto pin = child("drag_pin")) pin->setVisible(false);
    // Entry 0 of the list is a filler, so draws start at 1; with the list still full, the index
    // and the garment number are the same.
    currentClothingIndex = randomRange(1, FirstLineGarments);
    if (auto clothes = clip("clothes")) {
        hideChildren(*clothes, "pin_", 1, FirstLineGarments);
        lineX_ = clothes->x();
    }
    dressAvatar(childAs<Container>("girl"));
    // The hint of this frame shows what to do; like the washing stage's, it takes no pointer
    // input, so its arrow over the basket never swallows a press meant for the basket.
    hint = clip("hint_mc");
    if (hint) {
        hint->gotoAndStop(1);
        hint->setMouseEnabled(false);
        hint->setMouseChildren(false);
    }
    if (auto bowl = child("pinbowl")) bowlRestY_ = bowl->y();
}

// Returns 0 for index 0 and for an index past the end. After the last garment of a line the list
// is {0} and the index 1, so dragItem refuses to start until transition refills the list.
int Wash::currentGarment() const {
    if (currentClothingIndex < 1 || currentClothingIndex >= static_cast<int>(clothesPinnedArray.size())) return 0;
    return clothesPinnedArray[std::size_t(currentClothingIndex)];
}

DisplayObjectPtr Wash::onLine(const std::string& name) const {
    auto clothes = clip("clothes");
    return clothes ? clothes->child(name) : nullptr;
}

// The basket item rests at alpha 0 and is shown as garment n only once pickUp has accepted the
// drag, so a refused press changes nothing.
void Wash::dragItem(Event&) {
    const int n = currentGarment();
    auto item = clip("drag_item");
    if (n == 0 || !item || !pickUp(*item, &Wash::dropItem)) return;
    item->setAlpha(1);
    item->gotoAndStop(n);
}

void Wash::dropItem() {
    const int n = currentGarment();
    DisplayObjectPtr item = droppedOn(n ? IndexedName::make("clothing_", n) : "", 2, &Wash::tweenBackClothes);
    if (!item) return;
    item->setVisible(false);
    item->setAlpha(0);
    if (auto pin = child("drag_pin")) pin->setVisible(true);
    if (auto place = std::dynamic_pointer_cast<Clip>(onLine(IndexedName::make("clothing_", n)))) place->nextFrame();
    if (auto marks = onLine(IndexedName::make("pin_", n))) marks->setVisible(true);
    noActiveTween = true;
    tweenBack();
    moveBowl(bowlRestY_ - BowlLift);
    if (hint) hint->gotoAndStop(2);
    Sounds::cloth(runtime());
}

void Wash::dragPin(Event&) {
    auto pin = child("drag_pin");
    if (!pin || !pickUp(*pin, &Wash::dropPin)) return;
    pin->setAlpha(1);
}

void Wash::dropPin() {
    const int n = currentGarment();
    DisplayObjectPtr pin = droppedOn(n ? IndexedName::make("pin_", n) : "", 1, &Wash::tweenBackClothes);
    if (!pin) return;
    Sounds::pinsClick(runtime());
    pin->setAlpha(0);
    pin->setPosition(carried_.x, carried_.y);
    putBack(carried_);
    if (auto marks = std::dynamic_pointer_cast<Clip>(onLine(IndexedName::make("pin_", n)))) marks->nextFrame();
    ++pinsAdded;
    noActiveTween = true;
    if (pinsAdded < 2) return;
    pinsAdded = 0;
    pin->setVisible(false);
    if (auto item = child("drag_item")) item->setVisible(true);
    clothesPinnedArray.erase(clothesPinnedArray.begin() + currentClothingIndex);
    ++clothesPinned;
    // When the list is used up this draws from nothing and gives 1: the next line's first place.
    currentClothingIndex = randomRange(1, static_cast<int>(clothesPinnedArray.size()) - 1);
    moveBowl(bowlRestY_);
    if (hint) hint->gotoAndStop(1);
    if (clothesPinned < clothesPinnedMax) return;
    for (const char* name : {"drag_item", "drag_pin"}) {
        if (auto c = child(name)) c->setVisible(false);
    }
    scope().delay(TransitionDelay, [this] { transition(); });
}

void Wash::transition() {
    // The basket is ready again; the peg waits, hidden, until a garment hangs.
    if (auto item = child("drag_item")) item->setVisible(true);
    auto clothes = clip("clothes");
    if (clothesPinnedMax == FirstLineGarments) {
        clothesPinnedMax = SecondLineGarments;
        clothesPinned = 0;
        clothesPinnedArray = {0};
        for (int n = SecondLineFirst; n < SecondLineFirst + SecondLineGarments; ++n) clothesPinnedArray.push_back(n);
        if (!clothes) return;
        TweenProps away;
        away.x = lineX_ - LineShift;
        Sounds::playPanelSound(runtime());
        scope().tween(*clothes, TweenSeconds, away, {}, [this, clothes] {
            clothes->gotoAndStop(2);
            clothes->setX(clothes->x() + 2 * LineShift);
            hideChildren(*clothes, "pin_", SecondLineFirst, SecondLineFirst + SecondLineGarments - 1);
            TweenProps home;
            home.x = lineX_;
            Sounds::playPanelSound(runtime());
            scope().tween(*clothes, TweenSeconds, home);
        });
        return;
    }
    for (const char* name : {"drag_item", "drag_pin"}) dropDraggable(child(name));
    if (auto next = child("next")) next->setVisible(true);
    onClickOnce(child("next"), &Wash::done);
    AppLink::of(*this).playRewardFanfare();
    showChrome(false);
    // All hung up: what is left to do is "next".
    idle_.follow([this]() -> IdleHint::Gesture {
        DisplayObjectPtr next = child("next");
        if (!next || !next->visible()) return {};
        Rect b = next->getBounds(this);
        return {{b.x + b.width / 2, b.y + b.height / 2}};
    });
}

void Wash::done() { AppLink::of(*this).goToLoading(); }

void Wash::moveBowl(double y) {
    TweenProps to;
    to.y = y;
    tweenChild("pinbowl", BowlSeconds, to);
}

}  // namespace pv::activities::laundry
