// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ClearPet: the pet-cleaning game, on the care-step engine, with its settings record and two
// steps of its own:
//   - the find step: its "clickItem_" things are made transparent (they still take taps) and
//     show when found; "follow_mc" (a magnifier) follows the pointer until the last is found;
//   - the catch step: "minigame_btn" opens "minigame_mc", where the bucket ("bucket_mc", its
//     catching area "hitbox", its fill "anim") catches the falling "Collectable" items
//     (kit/CatchGame); when "loader_mc" is full the game goes on to its next step in that same
//     tick, without the transition. A tap on the button while the game runs is ignored, so the
//     items on screen and the game's list of them stay together.
#pragma once

#include <memory>

#include "kit/CatchGame.h"
#include "kit/care/CareEngine.h"

namespace pv::activities::pet {

class ClearPet final : public CareEngine {
public:
    static constexpr int FindStep = 7;
    static constexpr int CatchStep = 11;
    static constexpr int FinalStep = 12;
    static constexpr int DragItems = 7;
    static constexpr int HiddenItems = 7;
    // The bucket's room in the mini-game's clip.
    static constexpr double BucketMinX = 135;
    static constexpr double BucketMaxX = 660;

    explicit ClearPet(const ClipInit& init);
    ~ClearPet() override;
    static CareSettings settings();
    static CatchSettings catchSettings();
    static void declare(ArtNeeds& needs);

    // The catch step's game (nullptr before that step).
    CatchGame* miniGame() const { return miniGame_.get(); }

private:
    void scanChild(const DisplayObjectPtr& child) override;
    void hiddenItemScanned(DisplayObject& item) override;
    void hiddenItemFound(DisplayObject& item) override;
    void hiddenItemsAllFound() override;
    void setUpFollow(const DisplayObjectPtr& follow);
    void moveFollow();
    void setUpMiniGame(const DisplayObjectPtr& button);
    void startMiniGame();
    void endMiniGame();

    DisplayObjectPtr follow_;
    Subscription followSub_;
    std::unique_ptr<CatchGame> miniGame_;
    std::shared_ptr<Container> miniGamePanel_;
};

}  // namespace pv::activities::pet
