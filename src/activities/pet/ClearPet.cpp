// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/pet/ClearPet.h"

#include "engine/art/ArtContract.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"

namespace pv::activities::pet {

namespace {

bool has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

// settings() is evaluated before the base is built, so it must not use anything of the object.
// startGame waits for the constructor body, when the base and this class's members exist.
ClearPet::ClearPet(const ClipInit& init) : CareEngine(init, settings()) { startGame(); }

ClearPet::~ClearPet() = default;

CareSettings ClearPet::settings() {
    CareSettings s;
    s.fadeSeconds = 0.5;
    s.pickOnlyOpaqueItems = true;
    s.pickSound = &Sounds::pinsClick;
    s.delivery = CareSettings::Delivery::LeaveFaded;
    s.deliverySound = &Sounds::sparkle;
    // Keys may repeat a sound, as 2 and 3 do, and there is no entry for 7.
    s.toolSounds = {{2, "BroomSound"}, {3, "BroomSound"},   {4, "ShowerSound"},  {5, "TowelSound"},
                    {6, "ShaveSound"}, {8, "ScissorSound"}, {9, "ScratchSound"}, {10, "ScratchSound"}};
    s.soundAtWork = CareSettings::SoundAtWork::ToolOnWorkingLook;
    s.doneDelaySeconds = 1;
    s.paint.brushWidth = 125;
    s.paint.strokeEvents = PaintSettings::StrokeEvents::EveryPointerMove;
    s.paint.displayEvery = 8;
    // Only 3 and 10 reveal what is painted over; otherSteps makes the rest erase.
    s.paint.relations = {{3, PaintRelation::Reveal}, {10, PaintRelation::Reveal}};
    s.paint.otherSteps = PaintRelation::Erase;
    s.paint.percentVar = {2, 4, 3, 3, 8, 8, 2, 2, 2, 2, 2, 2, 2, 2};
    s.paint.releaseFrom = PaintSettings::ReleaseFrom::Stage;
    s.paint.releaseShowsHint = false;
    return s;
}

// Both declare and setUpMiniGame take their values from here, so the art that is declared and the
// game that runs agree on clip names such as the fill's path.
CatchSettings ClearPet::catchSettings() {
    CatchSettings s;
    s.spawnWidth = 600;
    s.goneBelowY = 650;
    s.clampBucket = true;
    s.minX = BucketMinX;
    s.maxX = BucketMaxX;
    s.catchArea = "hitbox";
    s.fill = "bucket_mc/anim";
    s.badEmptiesFill = true;
    s.badSound = &Sounds::wrong;
    return s;
}

void ClearPet::declare(ArtNeeds& needs) {
    needs.required().frame(FinalStep);
    CareEngine::declare(needs);
    needs.child("tool_1", 1).child("drop_1", 1).child("stars", 1).indexed("move_1_", 1, DragItems);
    // Step 1 is the dragging step declared above, so painting steps start at 2 and end before
    // CatchStep. FindStep lies among them but has no painting, hence the skip.
    for (int s = 2; s < CatchStep; ++s) {
        if (s != FindStep) CareEngine::declarePaintStep(needs, s);
    }
    for (int n = 1; n <= HiddenItems; ++n) needs.child(IndexedName::make("clickItem_", n), FindStep);
    needs.child("follow_mc", FindStep).child("anim_mc", FindStep);
    needs.child("minigame_btn", CatchStep).child("minigame_mc", CatchStep);
    CatchGame::declare(needs, "minigame_mc", catchSettings());
    needs.child("done", FinalStep);
}

// Names are matched by a part, so a prefix or suffix does not prevent the wiring.
void ClearPet::scanChild(const DisplayObjectPtr& child) {
    const std::string& name = child->name();
    if (has(name, "follow_mc")) setUpFollow(child);
    if (has(name, "minigame_btn")) setUpMiniGame(child);
}

// setUpClickItem: invisible, yet it takes the tap that finds it.
void ClearPet::hiddenItemScanned(DisplayObject& item) { item.setAlpha(0); }

void ClearPet::hiddenItemFound(DisplayObject& item) { item.setAlpha(1); }

void ClearPet::hiddenItemsAllFound() {
    // The listener goes first, so the hidden clip is no longer moved with the pointer.
    followSub_.cancel();
    if (follow_) follow_->setVisible(false);
}

void ClearPet::setUpFollow(const DisplayObjectPtr& follow) {
    follow_ = follow;
    // It sits at the pointer, so it must let the taps through to what lies below.
    follow->setMouseEnabled(false);
    if (auto* box = dynamic_cast<Container*>(follow.get())) box->setMouseChildren(false);
    // Listening on the whole game keeps the moves coming although the clip itself ignores the
    // pointer. follow_ is set before this, which moveFollow relies on, as it does not test for
    // null.
    followSub_ = scope().listen(*this, events::PointerMove, [this](Event&) { moveFollow(); });
}

void ClearPet::moveFollow() {
    Point p = pointer();
    follow_->setPosition(p.x, p.y);
}

// The button triggers the setup, but the panel must already be among the children at that moment.
// Without it the button stays unwired and the game cannot be started.
void ClearPet::setUpMiniGame(const DisplayObjectPtr& button) {
    miniGamePanel_ = childAs<Container>("minigame_mc");
    if (!miniGamePanel_) return;
    miniGame_ = CatchGame::create(*this, *miniGamePanel_, catchSettings(), [this] { endMiniGame(); });
    miniGamePanel_->setVisible(false);
    Buttons::wire(scope(), button, [this] { startMiniGame(); });
}

void ClearPet::startMiniGame() {
    if (!miniGame_ || miniGame_->running()) return;
    endStepHint();
    miniGamePanel_->setVisible(true);
    miniGame_->start();
}

// The bucket is full: on to the next step in this same tick. The game object stays (its tick
// is still running); the frame change removes its clips.
void ClearPet::endMiniGame() {
    miniGamePanel_->setVisible(false);
    nextStepAtOnce();
}

}  // namespace pv::activities::pet
