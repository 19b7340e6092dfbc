// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/decor/Dressup.h"

#include <vector>

#include "engine/art/ArtContract.h"
#include "kit/Buttons.h"
#include "kit/ItemStepping.h"
#include "kit/StoredChoices.h"

namespace pv::activities::decor {

namespace {

bool nameHas(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

Dressup::Dressup(const ClipInit& init)
    : Clip(init), eyes_(*this, EyesRadius), panel_(*this, LeaveGamePanel::Options{"back", true, [this] {
          if (game_) game_->stop();
      }, {"end_mc"}}) {
    std::vector<DisplayObjectPtr> children = this->children();
    for (const DisplayObjectPtr& c : children) {
        if (nameHas(c->name(), "_button")) {
            Buttons::wire(scope(), c, [this, name = c->name()] { stepItem(name); });
        } else if (auto item = std::dynamic_pointer_cast<Clip>(c); item && nameHas(c->name(), "_holder")) {
            item->gotoAndStop(item->totalFrames());
        }
    }
    if (auto done = child("done")) {
        done->setVisible(false);
        Buttons::wire(scope(), done, [this] { goEnd2(); });
    }
    if (auto panel = childAs<Container>("minigame_mc")) {
        game_ = CatchGame::create(*this, *panel, catchSettings(), [this] { endMiniGame(); });
        panel->setVisible(false);
    }
    setVisible("end_mc", false);
    if (auto tut = childAs<Container>("tut")) Buttons::wire(scope(), tut->child("next"), [this] { invTut(); });
    if (auto girl = childAs<Container>("girl")) StoredChoices::showAvatarOutfit(*girl, 1, 6);
}

Dressup::~Dressup() = default;

// The rabbit ("rabbit_mc") runs under an invisible catcher, and her basket "m" fills; a bad
// item empties only the progress, silently.
CatchSettings Dressup::catchSettings() {
    // The constructor and declare both take this record, so the game and its art contract are
    // given the same piece names.
    CatchSettings s;
    s.spawnWidth = SpawnWidth;
    s.goneBelowY = GoneBelowY;
    s.fill = "rabbit_mc/m";
    s.badEmptiesFill = false;
    s.follower = "rabbit_mc";
    s.catcherHidden = true;
    return s;
}

void Dressup::setVisible(const char* name, bool visible) {
    if (auto c = child(name)) c->setVisible(visible);
}

void Dressup::invTut() {
    setVisible("tut", false);
    setVisible("girl", false);
    setVisible("minigame_mc", true);
    if (game_) game_->start();
}

void Dressup::endMiniGame() {
    // This runs as the game's own callback, so resetting game_ here could destroy the object that
    // is making the call.
    if (game_) game_->stop();
    setVisible("minigame_mc", false);
    setVisible("end_mc", true);
    setVisible("girl", true);
    setVisible("done", true);
    for (const DisplayObjectPtr& c : children()) {
        if (nameHas(c->name(), "_button")) c->setVisible(false);
    }
}

void Dressup::goEnd2() {
    // The holder's move removes this screen: nothing of it may be touched afterwards.
    if (auto* holder = dynamic_cast<Clip*>(parent())) holder->nextFrame();
}

void Dressup::stepItem(const std::string& buttonName) {
    // A button named "hat_button" gives "hat", which leads to "hat_holder" and, where there is
    // one, "hatUnder_holder".
    std::string word = buttonName.substr(0, buttonName.find('_'));
    auto holder = childAs<Clip>(word + "_holder");
    if (!holder) return;
    int frame = ItemStepping::next(*holder);
    if (auto under = childAs<Clip>(word + "Under_holder")) under->gotoAndStop(frame);
}

void Dressup::declare(ArtNeeds& needs) {
    needs.required().persistentChild("black", 1, 1).persistentChild("black2", 1, 1);
    needs.children({"girl", "tut/next", "end_mc", "done", "minigame_mc"});
    CatchGame::declare(needs, "minigame_mc", catchSettings());
    LeaveGamePanel::declare(needs);
}

}  // namespace pv::activities::decor
