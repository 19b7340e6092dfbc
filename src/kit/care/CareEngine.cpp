// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/care/CareEngine.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/ClipFrames.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"

namespace pv {

namespace {

bool has(const std::string& name, const std::string& part) { return name.find(part) != std::string::npos; }

}  // namespace

CareEngine::CareEngine(const ClipInit& init, CareSettings settings)
    : Clip(init),
      settings_(std::move(settings)),
      panel_(*this, LeaveGamePanel::Options{"back", true, [this] { removeCheck(); }, {"done"}}),
      drag_(*this),
      alpha_(*this),
      paint_(*this),
      idle_(*this),
      toolCursor_(*this, true, [this](Point p) {
          // The held tool and the item it carries go with the pointer.
          if (state_.currentTool) state_.currentTool->setPosition(p.x, p.y);
          if (state_.selectedMove) state_.selectedMove->setPosition(p.x, p.y);
      }) {
    cursor_ = childAs<Clip>("cursor");
    toolCursor_.setClip(cursor_);
    if (cursor_) {
        cursor_->gotoAndStop(1);
        cursor_->setVisible(false);
    }
    gotoAndStop(1);
    tranz_ = child("tranz_mc");
    if (tranz_) {
        tranz_->setVisible(false);
        // It covers the step change but does not block input.
        tranz_->setMouseEnabled(false);
        if (auto* box = dynamic_cast<Container*>(tranz_.get())) box->setMouseChildren(false);
    }
    checkSub_ = scope().onTick([this] { checkTool(); });
}

CareEngine::~CareEngine() = default;

void CareEngine::startGame() { initMove(); }

void CareEngine::nextStepAtOnce() {
    nextFrame();
    initMove();
}

void CareEngine::declare(ArtNeeds& needs) {
    needs.children({"cursor", "tranz_mc"});
    LeaveGamePanel::declare(needs);
}

void CareEngine::declarePaintStep(ArtNeeds& needs, int step) {
    for (const char* row : {"drawTool_", "myObj_", "draw_holder_", "maskMc_", "aaa_"})
        needs.child(IndexedName::make(row, step), step);
    needs.child("hitZone", step);
}

void CareEngine::removeCheck() { checkSub_.cancel(); }

// initMove: the step scan.
void CareEngine::initMove() {
    prepareStep();
    state_.moveIteration = 0;
    state_.canSelectTool = true;
    state_.currentTool = nullptr;
    // A step without a hint of its own shows none: never the one of a step before.
    state_.hint = nullptr;
    stepHand_.reset();
    idle_.clear();
    std::vector<DisplayObjectPtr> kids = children();  // wiring may move a child elsewhere
    for (const auto& child : kids) {
        if (child) scan(child);
    }
    setUpStepHint();
}

// The step's hint shows as the step starts, and plays again after the child has idled.
void CareEngine::setUpStepHint() {
    if (!state_.hint) return;
    const bool moved = isDragStep() || nextHiddenItem();
    if (moved) stepHand_ = std::make_unique<HintHand>(*this, state_.hint);
    idle_.set([this] { showHint(true); }, {}, IdleHint::Start::Now);
}

bool CareEngine::isDragStep() const {
    const auto& tool = state_.currentTool;
    return tool && tool->name().find("tool_" + std::to_string(step())) == 0;
}

// The first thing still hidden, in stacking order, so the hint goes through them in turn.
DisplayObjectPtr CareEngine::nextHiddenItem() const {
    for (const DisplayObjectPtr& kid : children()) {
        auto it = findSubs_.find(kid.get());
        if (it != findSubs_.end() && it->second.active()) return kid;
    }
    return nullptr;
}

std::vector<Point> CareEngine::dragGesture() const {
    const auto& tool = state_.currentTool;
    DisplayObjectPtr target = child(IndexedName::make("drop_", state_.currentMoveNr));
    if (!tool || !target) return {};
    const Point rest = state_.originalToolPoint;
    const std::string set = IndexedName::make("move_", state_.currentMoveNr) + "_";
    DisplayObjectPtr nearest;
    double best = 0;
    for (int i = 1; i <= state_.moveIteration; ++i) {
        DisplayObjectPtr item = child(IndexedName::make(set, i));
        if (!item || !item->visible() || item->y() >= 1500) continue;
        if (settings_.pickOnlyOpaqueItems && item->alpha() != 1) continue;
        const double d = std::hypot(item->x() - rest.x, item->y() - rest.y);
        if (!nearest || d < best) {
            nearest = item;
            best = d;
        }
    }
    if (!nearest) return {};
    return {rest, {nearest->x(), nearest->y()}, {target->x(), target->y()}};
}

void CareEngine::scan(const DisplayObjectPtr& child) {
    const std::string& name = child->name();
    const std::string s = std::to_string(step());
    if (has(name, "move_")) ++state_.moveIteration;
    if (has(name, "drop_")) ClipFrames::show(child, 1);
    if (has(name, "showItem_")) {
        child->setAlpha(0);
        ++state_.moveIteration;
    }
    if (has(name, "clickItem_")) {
        ++state_.moveIteration;
        DisplayObject* item = child.get();
        // No hand pointer: that would give the hidden item away.
        findSubs_[item] = scope().listen(*child, events::Click, [this, item](Event&) {
            findSubs_[item].cancel();  // a found item is found once
            playClickAnim(item->shared_from_this());
        });
        hiddenItemScanned(*child);
    }
    if (has(name, "anim_mc")) ClipFrames::show(child, 1);
    if (has(name, "stars")) {
        if (auto* clip = dynamic_cast<Clip*>(child.get())) clip->gotoAndStop(clip->totalFrames());
    }
    if (has(name, "hint_mc")) {
        state_.hint = child;
        if (settings_.hintFollowsStep) ClipFrames::show(child, step());
        // Deaf to the pointer, its pictures too: a tap goes to what lies beneath.
        child->setMouseEnabled(false);
        if (auto* box = dynamic_cast<Container*>(child.get())) box->setMouseChildren(false);
    }
    if (has(name, "done")) {
        AppLink::of(*this).playRewardFanfare();
        doneSubs_.push_back(Buttons::wire(scope(), child, [this] { goNext(); }));
    }
    if (has(name, "tool_" + s)) drag_.begin(child);
    if (has(name, "drawTool_" + s)) paint_.begin(child);
    if (has(name, "alphaTool_" + s)) alpha_.begin(child);
    if (has(name, "clickTool_" + s)) {
        state_.currentTool = child;
        ClipFrames::show(child, 1);
        clickToolSub_ = Buttons::wire(scope(), child, [this, tool = child.get()] { startClickTool(tool->shared_from_this()); });
    }
    scanChild(child);
}

void CareEngine::adoptTool(const DisplayObjectPtr& tool) {
    state_.currentTool = tool;
    ClipFrames::show(tool, 1);
    // The resting point is read from the tool's present position, so this must run before the tool
    // is moved.
    state_.originalToolPoint = {tool->x(), tool->y()};
}

// checkTool: tools, the carried item and the cursor do not show above the line.
void CareEngine::checkTool() {
    if (const auto& tool = state_.currentTool) {
        // At y = 174 the tool is hidden, at 175 it shows. This overrides any visibility set
        // elsewhere while the tool is current.
        bool shown = tool->y() >= ToolLine;
        tool->setVisible(shown);
        if (state_.selectedMove) state_.selectedMove->setVisible(shown);
    }
    if (cursor_) cursor_->setVisible(cursor_->y() >= ToolLine);
}

void CareEngine::showHint(bool shown) {
    const auto& hint = state_.hint;
    if (!hint) return;
    if (!shown) {
        if (stepHand_) stepHand_->hide();
        hint->setVisible(false);
        return;
    }
    if (!stepHand_) {
        hint->setVisible(true);
        return;
    }
    if (isDragStep()) {
        std::vector<Point> gesture = dragGesture();
        if (gesture.empty()) stepHand_->hide();
        else stepHand_->drag(std::move(gesture));
    } else if (DisplayObjectPtr item = nextHiddenItem()) {
        stepHand_->tapAt({item->x(), item->y()});
    } else {
        stepHand_->hide();
    }
}

void CareEngine::endStepHint() {
    idle_.clear();
    showHint(false);
}

void CareEngine::setCustomMouse() {
    toolCursor_.show(state_.currentMoveNr);
    if (settings_.workingLookWhileHeld) ClipFrames::show(state_.currentTool, workingLook());
}

void CareEngine::setDefaultMouse() { toolCursor_.hide(); }

void CareEngine::followPointer() {
    setCustomMouse();
    moveCursor();
}

void CareEngine::holdStill() { toolCursor_.holdStill(); }

void CareEngine::moveCursor() { toolCursor_.follow(); }

// startSound: the step's tool sound, once, on the game's own channel; it plays again when it
// ends while the tool is still at work, and is never cut short.
void CareEngine::startSound() {
    auto it = settings_.toolSounds.find(step());
    if (it == settings_.toolSounds.end()) return;
    SoundChannelPtr channel = Sounds::playEffect(runtime(), it->second);
    if (!channel) return;
    state_.soundIsPlaying = true;
    scope().listenOnce(*channel, events::Complete, [this](Event&) { resetSount(); });
}

void CareEngine::resetSount() {
    state_.soundIsPlaying = false;
    // A finished sound starts again only while a visible current tool is at work. stepDone clears
    // currentTool, which also ends this repetition.
    if (state_.currentTool && state_.currentTool->visible() && toolAtWork()) startSound();
}

// Needs a current tool when the hit zone decides, because its position is read without a null
// check; resetSount tests for one first. The zone's bounds are taken in the game's coordinates,
// the same ones as the tool's x and y.
bool CareEngine::toolAtWork() const {
    const auto& tool = state_.currentTool;
    if (settings_.soundAtWork == CareSettings::SoundAtWork::ToolOnWorkingLook) {
        auto* clip = dynamic_cast<Clip*>(tool.get());
        return clip && clip->currentFrame() == workingLook();
    }
    DisplayObjectPtr zone = child("hitZone");
    return zone && zone->getBounds(this).contains(tool->x(), tool->y());
}

void CareEngine::toolDone(DisplayObject& tool) {
    tool.setVisible(false);
    sendToolHome(tool);
    setDefaultMouse();
    stepDone();
}

void CareEngine::stepDone() {
    endStepHint();
    state_.currentTool = nullptr;
    if (!settings_.bellAtCompletion) {
        startTranzAnim();
        return;
    }
    Sounds::playBellSound(runtime());
    scope().delay(settings_.completionPauseSeconds, [this] { startTranzAnim(); });
}

void CareEngine::startTranzAnim() {
    endStepHint();
    if (settings_.tracksEndMove) state_.endMove = true;
    if (!tranz_) {
        scope().delay(TransitionPauseSeconds + settings_.fadeSeconds, [this] { nextFr(); });
        return;
    }
    tranz_->setAlpha(0);
    tranz_->setVisible(true);
    TweenProps opaque;
    opaque.alpha = 1;
    scope().tween(*tranz_, settings_.fadeSeconds, opaque, {}, [this] { nextFr(); }, TransitionPauseSeconds);
}

void CareEngine::nextFr() {
    // The frame must advance before the scan, because step() is the current frame and decides
    // which tool names match. With a transition clip, both happen while it is fully opaque.
    nextFrame();
    initMove();
    if (!tranz_) return;
    TweenProps clear;
    clear.alpha = 0;
    scope().tween(*tranz_, settings_.fadeSeconds, clear, {}, [this] { tranzInv(); });
}

void CareEngine::tranzInv() {
    if (tranz_) tranz_->setVisible(false);
}

Subscription CareEngine::returnTool(DisplayObject& tool, std::function<void()> then) {
    TweenProps home;
    home.x = state_.originalToolPoint.x;
    home.y = state_.originalToolPoint.y;
    return scope().tween(tool, ReturnSeconds, home, {}, std::move(then));
}

void CareEngine::sendToolHome(DisplayObject& tool) {
    if (runtime()) runtime()->scheduler().killTweensOf(&tool);
    tool.setPosition(state_.originalToolPoint.x, state_.originalToolPoint.y);
}

// startClickTool: a tap sends the tool away downwards; then the step is done.
void CareEngine::startClickTool(const DisplayObjectPtr& tool) {
    // Cancelled first, so a second tap during the fall cannot start another tween and finish the
    // step twice.
    clickToolSub_.cancel();
    TweenProps down;
    // A tool resting at y = 500 ends at 1500, half a second later.
    down.y = tool->y() + ClickToolDrop;
    scope().tween(*tool, ClickToolSeconds, down, {}, [this] { finishClick(); });
}

void CareEngine::finishClick() { stepDone(); }

// playClickAnim: a hidden item is found.
void CareEngine::playClickAnim(const DisplayObjectPtr& item) {
    showHint(false);
    --state_.moveIteration;
    Sounds::playPocSound(runtime());
    if (auto anim = childAs<Clip>("anim_mc")) {
        anim->setPosition(item->x(), item->y());
        anim->gotoAndPlay(1);
    }
    hiddenItemFound(*item);
    if (state_.moveIteration == 0) {
        hiddenItemsAllFound();
        startTranzAnim();
    }
}

// goNext: the "done" button leaves the game, once.
void CareEngine::goNext() {
    if (leaving_) return;
    leaving_ = true;
    for (auto& sub : doneSubs_) sub.cancel();
    Sounds::playButtonSound(runtime());
    auto leave = [this] {
        removeCheck();
        if (settings_.doneSaves) AppLink::of(*this).saveState();
        AppLink::of(*this).goToLoading();
    };
    if (settings_.doneDelaySeconds > 0) scope().delay(settings_.doneDelaySeconds, leave);
    else leave();
}

}  // namespace pv
