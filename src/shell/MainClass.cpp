// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/MainClass.h"

#include "kit/VoicePrompts.h"

#include "activities/Catalogue.h"
#include "engine/Runtime.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Services.h"
#include "engine/time/Scope.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace pv {

std::function<CrossPromotionService*(MainClass&)> MainClass::mobileFactory;

MainClass::MainClass(const ClipInit& init) : Clip(init) {
    attachFrameScripts();
    stop();
    if (runtime() && runtime()->services().config) Data::applyConfig(*runtime()->services().config);
    // The stored game state, read once, before any screen exists.
    Data::initData(runtime());
    initAds();
    // Every prompt the art speaks is said as it appears, for as long as the app runs.
    if (runtime()) voices_ = std::make_unique<VoicePrompts>(*runtime(), scope());
}

MainClass::~MainClass() {
    // The sound slots hold channels of this run's sound system, which ends with the root.
    Sounds::buttonSC.reset();
    Sounds::panelSC.reset();
}

MainClass* MainClass::of(const DisplayObject& from) { return dynamic_cast<MainClass*>(rootOf(from)); }

void MainClass::goToHub() { gotoAndStop("LS"); }

void MainClass::goToLoading() { gotoAndStop("loading"); }

void MainClass::playRewardFanfare() {
    if (auto fanfare = childAs<Clip>("rewardAnim")) fanfare->gotoAndPlay(2);
    Sounds::playBellSound(runtime());
}

void MainClass::saveState() { Data::saveState(runtime()); }

void MainClass::attachFrameScripts() {
    addFrameScript(2, [this] { initSequence(); });
    for (int frame : activities::BannerHiddenFrames) addFrameScript(frame, [this] { hideBannerAd(); });
    // A hub level whose screen sits on another frame: its hub frame + level redirects there.
    for (const activities::Activity& a : activities::Catalogue) {
        if (a.level && a.frame != activities::HubFrame + a.level) {
            std::string label = a.label;
            addFrameScript(activities::HubFrame + a.level, [this, label] { gotoAndStop(label); });
        }
    }
}

void MainClass::trace(const std::string& line) {
    if (runtime()) runtime()->services().trace.line(line);
}

// A missing child leaves a trace line naming it and the frame, and the sequence carries on.
void MainClass::hideChild(const std::string& name) {
    if (auto c = child(name)) {
        c->setVisible(false);
    } else {
        trace("art: the root clip has no child \"" + name + "\" on frame " + std::to_string(currentFrame()));
    }
}

void MainClass::initSequence() {
    hideChild("mcExitAnim");
    hideChild("rate_mc");
    stop();
    if (mobileFactory && !mobile_) mobile_ = mobileFactory(*this);
    if (!_loop_channel) {
        if (SoundSystem* sound = Sounds::system(runtime())) _loop_channel = sound->play(_loop_sound, 0, SilentLoopCount, 0);
    }
    if (runtime()) {
        Stage& stage = runtime()->stage();
        if (!activateSub_.active()) {
            activateSub_ = scope().listen(stage, events::Activate, [this](Event&) { activateListener(); });
        }
        if (!deactivateSub_.active()) {
            deactivateSub_ = scope().listen(stage, events::Deactivate, [this](Event&) { deactivateListener(); });
        }
    }
    hideBannerAd();
}

void MainClass::deactivateListener() {
    if (!runtime()) return;
    runtime()->stage().setFrameRate(0);
    if (SoundSystem* sound = Sounds::system(runtime())) sound->setGlobalVolume(0);
    // A second deactivation replaces the running quit timer, so that the next activation
    // always finds (and stops) the only one.
    if (_exit_timer) {
        exitTimerDone_.cancel();
        _exit_timer->stop();
    }
    _exit_timer = scope().timer(QuitTimerPeriodMs, QuitTimerRepeats);
    exitTimerDone_ = scope().listen(*_exit_timer, events::Complete, [this](Event&) { exitGame(); });
    _exit_timer->start();
}

void MainClass::activateListener() {
    if (!runtime()) return;
    runtime()->stage().setFrameRate(FrameRate);
    if (SoundSystem* sound = Sounds::system(runtime())) sound->setGlobalVolume(1);
    if (_exit_timer) {
        exitTimerDone_.cancel();
        _exit_timer->stop();
        _exit_timer->reset();
    }
}

// Does nothing without a runtime or an app service.
void MainClass::exitGame() {
    if (runtime() && runtime()->services().app) runtime()->services().app->quit(0);
}

}  // namespace pv
