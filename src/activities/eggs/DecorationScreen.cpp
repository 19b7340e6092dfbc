// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/eggs/DecorationScreen.h"

#include "activities/eggs/EggResults.h"
#include "activities/eggs/EggsHolder.h"
#include "engine/art/ArtContract.h"
#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/events/Event.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"
#include "kit/ItemStepping.h"
#include "kit/RewardFanfare.h"
#include "kit/StoredChoices.h"

namespace pv::activities::eggs {

namespace {

std::string eggName(int n) { return IndexedName::make("egg_", n); }

}  // namespace

DecorationScreen::DecorationScreen(const ClipInit& init)
    : Clip(init), idle_(*this), panel_(*this, LeaveGamePanel::Options{}) {
    stop();
    if (stage()) setUp();
    else scope().listenOnce(*this, events::AddedToStage, [this](Event&) { setUp(); });
}

void DecorationScreen::declare(ArtNeeds& needs) {
    for (int n = 1; n <= EggResults::Eggs; ++n) needs.child(eggName(n) + "/p").child(eggName(n) + "/n");
    for (const char* c : {"a_button", "b_button", "c_button", "a_holder", "b_holder", "c_holder"}) needs.child(c);
    needs.children({"tapAn", "tia", "girl", "nextButton", "replay"});
    LeaveGamePanel::declare(needs);
}

void DecorationScreen::setUp() {
    if (setUpDone_) return;
    setUpDone_ = true;
    Scope& s = scope();
    for (int n = 1; n <= EggResults::Eggs; ++n) Buttons::wire(s, child(eggName(n)), [this, n] { changeNail(n); });
    if (auto hint = childAs<Clip>("tapAn")) {
        if (DisplayObjectPtr first = child(eggName(1))) handOffset_ = {hint->x() - first->x(), hint->y() - first->y()};
        hint->setVisible(false);
        hint->gotoAndStop(1);
        idle_.useHand(hint);
        idle_.follow([this] { return nextMove(); }, Data::eggs.showAnim ? IdleHint::Start::Now : IdleHint::Start::Later);
    }
    if (DisplayObjectPtr tia = child("tia")) tia->setVisible(false);
    for (const char* letter = Items; *letter; ++letter) {
        std::string button = std::string(1, *letter) + "_button";
        Buttons::wire(s, child(button), [this, button] { changeFrame(button); });
        if (auto item = childAs<Clip>(std::string(1, *letter) + "_holder")) item->gotoAndStop(item->totalFrames());
    }
    Buttons::wire(s, child("nextButton"), [this] { changeScene(); });
    Buttons::wire(s, child("replay"), [this] { replayGame(); });
    for (int n = 1; n <= EggResults::Eggs; ++n) showEgg(n);
    if (auto girl = childAs<Container>("girl")) StoredChoices::showAvatarOutfit(*girl, 1, 6);
}

int DecorationScreen::nextPlainEgg() {
    for (int n = 1; n <= EggResults::Eggs; ++n) {
        if (EggResults::pattern(n) == EggResults::NoPattern && !EggResults::picture(n)) return n;
    }
    return 0;
}

IdleHint::Gesture DecorationScreen::nextMove() const {
    // The hand taps an egg where the art put it over egg 1; once all are done, "Done!"'s middle.
    const int n = nextPlainEgg();
    if (!n) {
        DisplayObjectPtr done = child("nextButton");
        if (!done) return {};
        return {{done->x(), done->y()}};
    }
    DisplayObjectPtr target = child(eggName(n));
    if (!target) return {};
    return {{target->x() + handOffset_.x, target->y() + handOffset_.y}};
}

// Egg n's pattern, and its picture at 0.4 of its size inside "n".
void DecorationScreen::showEgg(int n) {
    auto egg = childAs<Container>(eggName(n));
    if (!egg) return;
    if (auto pattern = egg->childAs<Clip>("p")) pattern->gotoAndStop(EggResults::pattern(n));
    auto holder = egg->childAs<Container>("n");
    auto picture = EggResults::picture(n);
    if (!holder || !picture) return;
    // After setAllNails the five eggs hold the same BitmapData, so each holder gets a display
    // object of its own around it.
    auto shown = std::make_shared<Bitmap>(picture, true);
    shown->setScale(PictureScale);
    shown->setPosition(PictureX, PictureY);
    holder->addChild(shown);
}

void DecorationScreen::changeFrame(const std::string& buttonName) {
    // The part before the first underscore names the item: "b_button" gives "b", and so
    // "b_holder".
    std::string holder = buttonName.substr(0, buttonName.find('_')) + "_holder";
    if (auto item = childAs<Clip>(holder)) ItemStepping::next(*item);
}

void DecorationScreen::changeNail(int n) {
    Data::eggs.nailType = n;
    Data::eggs.selectedNail = n;
    if (Clip* holder = EggsHolder::of(*this)) holder->gotoAndStop(EggsHolder::EggLabel);
}

void DecorationScreen::changeScene() { RewardFanfare::gotols(*this); }

void DecorationScreen::replayGame() {
    if (Clip* holder = EggsHolder::of(*this)) holder->gotoAndStop(EggsHolder::TitleLabel);
}

}  // namespace pv::activities::eggs
