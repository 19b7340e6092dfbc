// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bath/BathEngine.h"

#include "engine/art/ArtContract.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/ClipFrames.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"

namespace pv::activities::bath {

namespace {
// Matches anywhere in the name, so a child called "fill_mc" would count as "fill" too.
bool has(const std::string& name, const std::string& part) { return name.find(part) != std::string::npos; }
}  // namespace

// The game is started in the body, not by the base constructor, because the panel and the tool
// handlers exist only from here on and the overrides of this class cannot be reached earlier.
BathEngine::BathEngine(const ClipInit& init)
    : CareEngine(init, settings()), panel_(*this), anim_(*this), minigame_(*this) {
    startGame();
}

CareSettings BathEngine::settings() {
    CareSettings s;
    s.bellAtCompletion = true;
    s.completionPauseSeconds = 1;
    s.fadeSeconds = 0.4;
    s.hintFollowsStep = true;
    s.tracksEndMove = false;
    s.workingLookWhileHeld = true;
    s.toolSounds = {{4, "PouringSound"}, {5, "ShowerSound"},  {6, "PouringSound"}, {7, "TowelSound"},
                    {8, "ShowerSound"},  {9, "PouringSound"}, {10, "TowelSound"},  {11, "ShowerSound"},
                    {12, "TowelSound"},  {13, "HairdryerSound"}};
    s.soundAtWork = CareSettings::SoundAtWork::ToolInHitZone;
    s.doneSaves = true;
    s.paint.brushWidth = 100;
    s.paint.strokeEvents = PaintSettings::StrokeEvents::EveryTick;
    s.paint.displayEvery = 1;
    s.paint.relations = {{8, PaintRelation::Erase}, {11, PaintRelation::Erase}, {12, PaintRelation::Erase},
                         {13, PaintRelation::Erase}};
    // Covers the painting steps absent from the list above: 5, 6, 7, 9 and 10.
    s.paint.otherSteps = PaintRelation::Reveal;
    s.paint.progressClip = "loading";
    s.paint.releaseFrom = PaintSettings::ReleaseFrom::GameClip;
    s.paint.releaseShowsHint = true;
    return s;
}

void BathEngine::declare(ArtNeeds& needs) {
    CareEngine::declare(needs);
    // The panel slides between two places that are kept across the steps.
    needs.persistentChild("panel", 1, LastStep).persistentChild("panel_buttons", 1, LastStep).frame(LastStep + 1);
    needs.indexed("panel_buttons/change_", 1, ItemPanel::Variants);
    needs.child("fill", 1).child("water", 1).child("next", 2).child("next", 3).child("hint_mc", 1);
    needs.child("playAnimTool_4", 4).child("animation", 4).child("hitZone", 4).child("loading", 4);
    needs.child("under_1", 7).child("done", LastStep + 1);
    for (int s = FirstPaintStep; s <= LastStep; ++s) {
        for (const char* prefix : {"drawTool_", "myObj_", "draw_holder_", "maskMc_", "aaa_"})
            needs.child(IndexedName::make(prefix, s), s);
    }
}

bool BathEngine::showsPreviousVariant(int step) { return step == 7 || step == 8 || step == 10 || step == 11; }

// The panel's buttons stand on frame step - 3, so steps 1 to 3 have no button frame; step 7 shows
// the previous choice instead of offering one.
bool BathEngine::hidesPanel(int step) { return step <= 3 || step == 7; }

// The step's start, before the engine's scan.
void BathEngine::prepareStep() {
    const int s = step();
    fill_.cancel();
    next_.cancel();
    if (child("panel_buttons")) {
        if (hidesPanel(s)) hidePanel();
        else showPanel();
        panel_.showButtons(s, [this](int variant) { changeItem(variant); });
    }
    // Saved before the reset to 0 below, or the last step's choice would be lost.
    previousItemInstance_ = itemInstance_;
    // Turns the offset back into a variant: 0, 2 and 4 give 1, 2 and 3.
    const int previous = (previousItemInstance_ + 2) / 2;
    for (int i = 1; i <= Variants; ++i) ClipFrames::show(child(IndexedName::make("under_", i)), previous);
    ClipFrames::show(child(IndexedName::make("myObj_", s)), showsPreviousVariant(s) ? previous : 1);
    itemInstance_ = 0;
    showProgress(1);
    // The tub waits empty until "fill" is tapped.
    if (!filling_.active()) ClipFrames::show(child("water"), 1);
}

void BathEngine::scanChild(const DisplayObjectPtr& child) {
    const std::string& name = child->name();
    const std::string s = std::to_string(step());
    if (has(name, "fill")) fill_ = Buttons::wire(scope(), child, [this] { filltub(); });
    if (has(name, "next")) next_ = Buttons::wire(scope(), child, [this] { goNextFrame(); });
    if (has(name, "playAnimTool_" + s)) anim_.begin(child);
    if (has(name, "minigameTool_" + s)) minigame_.begin(child);
}

// changeItem: a variant button.
void BathEngine::changeItem(int variant) {
    Sounds::playButtonSound(runtime());
    itemInstance_ = 2 * variant - 2;
    ClipFrames::show(state().currentTool, restingLook());
    const int s = step();
    if (s == 4) ClipFrames::show(child("animation"), variant);
    if (!showsPreviousVariant(s)) ClipFrames::show(child(IndexedName::make("myObj_", s)), variant);
}

void BathEngine::filltub() {
    fill_.cancel();
    if (auto water = childAs<Clip>("water")) water->gotoAndPlay(1);
    endStepHint();
    Sounds::showerlong(runtime());
    filling_ = scope().delay(FillSeconds, [this] { continuetoNext(); });
}

void BathEngine::continuetoNext() { addMoney(10); }

void BathEngine::goNextFrame() {
    next_.cancel();
    addMoney(10);
}

void BathEngine::addMoney(int) { stepDone(); }

// Tests the tool's registration point, not its outline, against bounds taken in the game's own
// coordinates, which suits a tool placed directly in the game. Without a zone the answer is false.
bool BathEngine::toolInHitZone(const DisplayObject& tool) const {
    DisplayObjectPtr zone = child("hitZone");
    return zone && zone->getBounds(this).contains(tool.x(), tool.y());
}

void BathEngine::showProgress(int percent) { ClipFrames::show(child("loading"), percent); }

void BathEngine::trace(const std::string& line) const {
    AppLink::trace(*this, line);
}

}  // namespace pv::activities::bath
