// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bath/MinigameTool.h"

#include "activities/bath/BathEngine.h"
#include "activities/bath/MinigamePanel.h"
#include "engine/time/Scope.h"
#include "kit/ClipFrames.h"
#include "kit/Sounds.h"

namespace pv::activities::bath {

void MinigameTool::pressed() { ClipFrames::show(tool_, 2); }

void MinigameTool::tick() {
    if (!game_.toolInHitZone(*tool_)) return;
    letGo();
    opening_ = game_.scope().delay(OpenDelaySeconds, [this] { goMinigame(); });
}

void MinigameTool::released() { ClipFrames::show(tool_, 1); }

void MinigameTool::goMinigame() {
    auto panel = game_.childAs<MinigamePanel>("minigame_panel");
    if (!panel) {
        game_.trace("bath: step " + std::to_string(game_.step()) + " has \"" + tool_->name() +
                    "\" but no mini-game panel \"minigame_panel\"; the step ends");
        finishStep();
        return;
    }
    if (DisplayObjectPtr overlay = game_.child("overlay")) {
        overlay->setMouseEnabled(false);
        if (auto* box = dynamic_cast<Container*>(overlay.get())) box->setMouseChildren(false);
        overlay->setAlpha(0);
        overlay->setVisible(true);
        TweenProps shown;
        shown.alpha = 1;
        game_.scope().tween(*overlay, FadeSeconds, shown);
    }
    panel->setScale(0);
    panel->setVisible(true);
    // One announcement ends the mini-game: a second one must not end a second step.
    finished_ = game_.scope().listenOnce(*panel, MinigamePanel::Finished, [this](Event&) { finishMinigame(); });
    TweenProps grown;
    grown.scaleX = 1;
    grown.scaleY = 1;
    game_.scope().tween(*panel, FadeSeconds, grown, {}, [this] { initMinigame(); });
    Sounds::playPanelSound(game_.runtime());
}

void MinigameTool::initMinigame() {
    if (auto panel = game_.childAs<MinigamePanel>("minigame_panel")) panel->init();
}

void MinigameTool::finishMinigame() {
    if (DisplayObjectPtr overlay = game_.child("overlay")) {
        TweenProps clear;
        clear.alpha = 0;
        game_.scope().tween(*overlay, FadeSeconds, clear);
    }
    TweenProps gone;
    gone.scaleX = 0;
    gone.scaleY = 0;
    if (auto panel = game_.child("minigame_panel"))
        game_.scope().tween(*panel, FadeSeconds, gone, {}, [this] { finishStep(); });
    Sounds::playPanelSound(game_.runtime());
}

void MinigameTool::finishStep() {
    tool_->setVisible(false);
    game_.showHint(false);
    game_.state().currentTool = nullptr;
    game_.addMoney(10);
}

}  // namespace pv::activities::bath
