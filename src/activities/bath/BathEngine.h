// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// BathEngine: the bath game, on the care-step engine. Its own additions: the item panel, from
// which the player picks one of three variants of a step's item (the tools of those steps hold
// the resting and working looks of each variant: frames 1-2, 3-4, 5-6); the "under_" pictures
// and the target pictures of steps 7, 8, 10 and 11 that show the previous step's choice; the
// tub button "fill" (the water runs, the step ends 11 s later); the continue button "next";
// the pouring tool of step 4 (AnimTool); the mini-game tool (MinigameTool); and the progress
// clip "loading". Every step ends with the bell and, a second later, the transition.
#pragma once

#include <set>
#include <string>

#include "activities/bath/AnimTool.h"
#include "activities/bath/ItemPanel.h"
#include "activities/bath/MinigameTool.h"
#include "kit/care/CareEngine.h"

namespace pv::activities::bath {

class BathEngine final : public CareEngine {
public:
    static constexpr double FillSeconds = 11;
    static constexpr int FirstPaintStep = 5;
    static constexpr int LastStep = 13;  // the frame after it carries "done"
    static constexpr int Variants = ItemPanel::Variants;

    explicit BathEngine(const ClipInit& init);
    static CareSettings settings();
    static void declare(ArtNeeds& needs);

    // The variant chosen on this step, as 2 x (variant - 1), and the one of the step before.
    int itemInstance() const { return itemInstance_; }
    int previousItemInstance() const { return previousItemInstance_; }
    bool panelHidden() const { return panel_.hidden(); }

    int restingLook() const override { return 1 + itemInstance_; }
    int workingLook() const override { return 2 + itemInstance_; }
    void toolPressed() override { hidePanel(); }

    void hidePanel() { panel_.hide(); }
    void showPanel() { panel_.show(); }
    // Step completion: the bell, and a second later the transition. The game keeps no money:
    // the amount is not counted anywhere.
    void addMoney(int amount);
    // Whether a tool's position lies inside the bounds of "hitZone".
    bool toolInHitZone(const DisplayObject& tool) const;
    // The progress clip "loading" to a percentage (frame 1 for anything below 1).
    void showProgress(int percent);
    void trace(const std::string& line) const;

protected:
    void prepareStep() override;
    void scanChild(const DisplayObjectPtr& child) override;

private:
    static bool showsPreviousVariant(int step);
    static bool hidesPanel(int step);
    void changeItem(int variant);
    void filltub();
    void continuetoNext();
    void goNextFrame();

    ItemPanel panel_;
    AnimTool anim_;
    MinigameTool minigame_;
    int itemInstance_ = 0;
    int previousItemInstance_ = 0;
    Subscription fill_, next_, filling_;
};

}  // namespace pv::activities::bath
