// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/LeaveGamePanel.h"

#include "engine/art/ArtContract.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

LeaveGamePanel::LeaveGamePanel(Container& game, Options options) : game_(game), options_(std::move(options)) {
    back_ = game_.child(options_.backName);
    panel_ = game_.child("back_pannel");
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

}  // namespace

void LeaveGamePanel::goBack() {
    Sounds::playPanelSound();
    if (!panel_) return;
    panel_->setVisible(true);
    game_.scope().tween(*panel_, TweenSeconds, scaleTo(1), ease::backOut);
}

void LeaveGamePanel::pressNo() {
    if (panel_) {
        game_.scope().tween(*panel_, TweenSeconds, scaleTo(0), ease::backIn,
                            [this] { invBackPannel(); });
    }
    Sounds::playPanelSound();
}

void LeaveGamePanel::invBackPannel() {
    if (panel_) panel_->setVisible(false);
}

void LeaveGamePanel::pressYes() {
    // Leaving removes the game (and this object with it): take what is needed first.
    bool saves = options_.savesState;
    if (options_.cleanUp) options_.cleanUp();
    AppLink& app = AppLink::of(game_);
    if (saves) app.saveState();
    app.goToLoading();
    Sounds::playButtonSound();
}

void LeaveGamePanel::declare(ArtNeeds& needs, const std::string& backName) {
    needs.child(backName).child("back_pannel/yes").child("back_pannel/no");
}

}  // namespace pv
