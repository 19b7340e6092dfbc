// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/AppLink.h"

#include "engine/Runtime.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/platform/Config.h"
#include "engine/platform/Services.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace pv {

namespace {

// The app of a root clip that is not the shell's: the same moves by label, no adverts.
class PlainRootLink final : public AppLink {
public:
    // Held weakly so that the static link never keeps a root alive; once the root is gone, the
    // moves do nothing.
    void bind(Clip* root) { root_ = root ? std::static_pointer_cast<Clip>(root->shared_from_this()) : nullptr; }

    void goToHub() override { go("LS"); }
    void goToLoading() override { go("loading"); }
    void playRewardFanfare() override {
        if (auto root = root_.lock()) {
            if (auto fanfare = root->childAs<Clip>("rewardAnim")) fanfare->gotoAndPlay(2);
        }
        Sounds::playBellSound(runtimeOf(root_));
    }
    InterstitialOutcome showInterstitial() override { return InterstitialOutcome::Absent; }
    void saveState() override {
        if (auto root = root_.lock()) Data::saveState(root->runtime());
    }

private:
    void go(const char* label) {
        if (auto root = root_.lock()) root->gotoAndStop(label);
    }
    static Runtime* runtimeOf(const std::weak_ptr<Clip>& root) {
        auto clip = root.lock();
        return clip ? clip->runtime() : nullptr;
    }
    std::weak_ptr<Clip> root_;
};

}  // namespace

Runtime* AppLink::runtimeOf(const DisplayObject& from) {
    for (const DisplayObject* o = &from; o; o = o->parent()) {
        if (auto* clip = dynamic_cast<const Clip*>(o); clip && clip->runtime()) return clip->runtime();
    }
    return nullptr;
}

void AppLink::trace(const DisplayObject& from, const std::string& line) {
    if (Runtime* rt = runtimeOf(from)) rt->services().trace.line(line);
}

bool AppLink::advertsOff(const DisplayObject& from) {
    Runtime* rt = runtimeOf(from);
    return rt && rt->services().config && rt->services().config->adsMode == AdsMode::Off;
}

Clip* AppLink::rootOf(const DisplayObject& from) {
    const DisplayObject* top = &from;
    while (top->parent() && !dynamic_cast<const Stage*>(top->parent())) top = top->parent();
    // A top with no parent is off the stage, and one under the stage may not be a clip; both cases
    // use the Runtime's root.
    if (top->parent()) {
        if (auto* clip = dynamic_cast<const Clip*>(top)) return const_cast<Clip*>(clip);
    }
    Runtime* rt = runtimeOf(from);
    return rt ? rt->root().get() : nullptr;
}

AppLink& AppLink::of(const DisplayObject& from) {
    Clip* root = rootOf(from);
    if (auto* app = dynamic_cast<AppLink*>(root)) return *app;
    static PlainRootLink plain;
    plain.bind(root);
    return plain;
}

}  // namespace pv
