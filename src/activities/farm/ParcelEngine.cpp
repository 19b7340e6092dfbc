// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/farm/ParcelEngine.h"

#include <cmath>

#include "activities/farm/ParcelHolder.h"
#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/time/Scope.h"
#include "kit/ClipFrames.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"

namespace pv::activities::farm {

namespace {

constexpr const char* AnimSuffix = "_anim";
constexpr const char* JobCodes[] = {"y", "z", "s", "w", "f", "c"};
constexpr const char* Looks[] = {"x", "y", "z", "s1", "s2", "s3", "s4", "s5", "s6"};

// A seed "s1" ... "s6" is the sowing job "s" with its crop; any other code is its own job.
struct Offered {
    std::string job;
    int crop = 0;
};

// "s3" becomes job "s" with crop 3, so any seed fits a sowing step; "w" stays job "w" with crop 0.
Offered offered(const std::string& code) {
    if (code.size() == 2 && code[0] == 's' && code[1] >= '1' && code[1] <= '6') return {"s", code[1] - '0'};
    return {code, 0};
}

}  // namespace

ParcelEngine::ParcelEngine(const ClipInit& init) : Clip(init) {}

ParcelHolder* ParcelEngine::holder() const { return dynamic_cast<ParcelHolder*>(parent()); }

void ParcelEngine::init() {
    gotoAndStop("x");
    currentNr_ = 0;
    if (auto sign = child("process")) sign->setVisible(true);
    for (const auto& c : children()) {
        if (c->name().find(AnimSuffix) == std::string::npos) continue;
        c->setVisible(false);
        ClipFrames::show(c, 1);
    }
    anim_.reset();
    working_ = false;
    sownCrop_ = 0;
    selectProcess();
}

void ParcelEngine::selectProcess() {
    const auto& lists = Data::farm.processArray;
    if (lists.empty()) return;
    double r = runtime() ? runtime()->random().next() : 0;
    auto index = static_cast<std::size_t>(std::floor(r * static_cast<double>(lists.size())));
    currentProcess_ = lists[std::min(index, lists.size() - 1)];
    startProcess();
}

void ParcelEngine::startProcess() {
    auto sign = childAs<Clip>("process");
    if (sign && currentNr_ < static_cast<int>(currentProcess_.size())) {
        sign->gotoAndStop(currentProcess_[static_cast<std::size_t>(currentNr_)]);
        // The sign's frame label is the tool code that startAnim compares with, so the picture and
        // the rule cannot differ.
        currentTool_ = sign->currentLabel();
    }
    canUseAction_ = true;
}

void ParcelEngine::startAnim(const std::string& code) {
    ParcelHolder* farm = holder();
    Offered tool = offered(code);
    if (!canUseAction_ || tool.job != currentTool_) {
        if (farm) farm->returnTool();
        return;
    }
    canUseAction_ = false;
    working_ = true;
    if (farm) farm->setDefaultMouse();
    anim_ = childAs<Clip>(tool.job + AnimSuffix);
    animCode_ = tool.job;
    if (tool.job == "s") {
        type_ = tool.crop;
        sownCrop_ = tool.crop;
        if (anim_) {
            anim_->gotoAndStop(1);
            ClipFrames::show(anim_->child("bag"), type_);
        }
    }
    playJobSound(runtime(), tool.job);
    if (auto sign = child("process")) sign->setVisible(false);
    if (!anim_) {
        endAnim();  // art without the animation: the job is done at once
        return;
    }
    anim_->setVisible(true);
    anim_->addFrameScript(anim_->totalFrames(), [this] { endAnim(); });
    anim_->gotoAndPlay(1);
}

void ParcelEngine::playJobSound(Runtime* rt, const std::string& job) {
    if (job == "y") Sounds::shovel(rt);
    else if (job == "z") Sounds::scratch(rt);
    else if (job == "s" || job == "f") Sounds::detergent(rt);
    else if (job == "w") Sounds::shower(rt);
}

void ParcelEngine::endAnim() {
    if (!working_) return;  // no job is playing: a stray call
    working_ = false;
    if (anim_) {
        // The script is taken off so that only a job in progress can end through this clip.
        anim_->addFrameScript(anim_->totalFrames(), {});
        anim_->stop();
        anim_->setVisible(false);
        anim_.reset();
    }
    // Digging jobs "y" and "z" and sowing change the parcel's own frame, and sowing restarts the
    // growth clip. The remaining jobs move the growth clip on by one frame.
    if (animCode_ == "y" || animCode_ == "z") {
        gotoAndStop(animCode_);
    } else if (animCode_ == "s") {
        gotoAndStop(IndexedName::make("s", type_));
        ClipFrames::show(child("m"), 1);
    } else if (auto growth = childAs<Clip>("m")) {
        growth->nextFrame();
    }
    ++currentNr_;
    ParcelHolder* farm = holder();
    if (currentNr_ >= static_cast<int>(currentProcess_.size())) {
        if (farm) farm->showBarrel(type_);
        init();
    } else {
        scope().delay(PauseSeconds, [this] { goNext(); });
    }
    // Must come after showBarrel: refreshTool looks at whether the barrel is full to decide if the
    // harvest tool returns to its button.
    if (farm) farm->refreshTool();
}

void ParcelEngine::goNext() {
    if (auto sign = child("process")) sign->setVisible(true);
    startProcess();
}

void ParcelEngine::declare(ArtNeeds& needs) {
    needs.child("process").child("s_anim/bag");
    for (const char* look : Looks) needs.label(look);
    const int frames = static_cast<int>(std::size(Looks));
    needs.persistentChild("process", 1, frames);
    for (const char* job : JobCodes) needs.persistentChild(std::string(job) + AnimSuffix, 1, frames);
    for (int crop = 1; crop <= 6; ++crop) {
        // The growth clip of each sown look.
        needs.child("m", frames - 6 + crop);
    }
}

}  // namespace pv::activities::farm
