// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/LeaveGamePanel.h"

#include "engine/art/ArtContract.h"
#include "engine/display/ChildPath.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

LeaveGamePanel::LeaveGamePanel(Container& game, Options options) : game_(game), options_(std::move(options)) {
    back_ = game_.child(options_.backName);
    panel_ = game_.child(PanelName);
    Scope& scope = game_.scope();
    Buttons::wire(scope, back_, [this] { goBack(); });
    auto* panelBox = dynamic_cast<Container*>(panel_.get());
    if (panel_) {
        panel_->setScale(0);
        panel_->setVisible(false);
    }
    DisplayObjectPtr yes = panelBox ? panelBox->child("yes") : nullptr;
    DisplayObjectPtr no = panelBox ? panelBox->child("no") : nullptr;
    Buttons::wire(scope, no, [this] { pressNo(); });
    Buttons::wire(scope, yes, [this] { pressYes(); });
    if (!options_.endPanels.empty()) {
        scope.onTick([this] {
            if (panel_ && panel_->visible() && endPanelUp()) closeAtOnce();
        });
    }
    if (!back_ || !panel_ || !yes || !no) {
        AppLink::trace(game_, "art: leave-game panel of \"" + game_.name() + "\" lacks \"" + options_.backName +
                                  "\", \"back_pannel\", \"back_pannel/yes\" or \"back_pannel/no\"");
    }
}

namespace {

TweenProps scaleTo(double s) {
    TweenProps p;
    p.scaleX = s;
    p.scaleY = s;
    return p;
}

// Whether obj shows: it and every parent up to the game visible.
bool showsWithin(const DisplayObject& obj, const Container& game) {
    for (const DisplayObject* o = &obj; o && o != &game; o = o->parent()) {
        if (!o->visible()) return false;
    }
    return true;
}

DisplayObjectPtr findPath(const Container& game, const std::string& path) {
    DisplayObjectPtr at;
    const Container* box = &game;
    for (const std::string& name : splitChildPath(path)) {
        if (!box) return nullptr;
        at = box->child(name);
        if (!at) return nullptr;
        box = dynamic_cast<const Container*>(at.get());
    }
    return at;
}

}  // namespace

bool LeaveGamePanel::endPanelUp() const {
    for (const std::string& path : options_.endPanels) {
        DisplayObjectPtr end = findPath(game_, path);
        if (end && showsWithin(*end, game_)) return true;
    }
    return false;
}

void LeaveGamePanel::goBack() {
    if (endPanelUp()) {
        pressYes();
        return;
    }
    Sounds::playPanelSound(game_.scope().runtime());
    if (!panel_) return;
    panel_->setVisible(true);
    tween_.cancel();
    tween_ = game_.scope().tween(*panel_, TweenSeconds, scaleTo(1), ease::backOut);
}

void LeaveGamePanel::pressNo() {
    if (panel_) {
        tween_.cancel();
        tween_ = game_.scope().tween(*panel_, TweenSeconds, scaleTo(0), ease::backIn, [this] { invBackPannel(); });
    }
    Sounds::playPanelSound(game_.scope().runtime());
}

void LeaveGamePanel::closeAtOnce() {
    tween_.cancel();
    panel_->setScale(0);
    invBackPannel();
}

void LeaveGamePanel::invBackPannel() {
    if (panel_) panel_->setVisible(false);
}

void LeaveGamePanel::pressYes() {
    // Leaving removes the game (and this object with it): take what is needed first.
    bool saves = options_.savesState;
    Runtime* rt = game_.scope().runtime();
    if (options_.cleanUp) options_.cleanUp();
    AppLink& app = AppLink::of(game_);
    if (saves) app.saveState();
    app.goToLoading();
    Sounds::playButtonSound(rt);
}

void LeaveGamePanel::declare(ArtNeeds& needs, const std::string& backName) {
    needs.child(backName).child("back_pannel/yes").child("back_pannel/no");
}

}  // namespace pv
