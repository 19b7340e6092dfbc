// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/BubblesHolder.h"

#include "activities/bubbles/ball/Ball.h"
#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/base/Trace.h"
#include "kit/Data.h"
#include "kit/StoredChoices.h"

namespace pv::activities::bubbles {

BubblesHolder::BubblesHolder(const ClipInit& init)
    : Clip(init), eyes_(*this, EyeRadius), panel_(*this, LeaveGamePanel::Options{"back", false, {}, {"mcEnd"}}) {
    StoredChoices::showStoredChoices(*this, Data::Table::DogHouse, 1, DogHouseChoices);
    auto playArea = childAs<Container>("mainMovie");
    auto body = playArea ? playArea->childAs<Clip>("mcBody") : nullptr;
    if (body) {
        game_ = std::make_unique<Bubbles>(*this, *playArea, *body);
    } else {
        runtime()->trace().line("art: bubble-game holder \"" + name() + "\" lacks \"mainMovie/mcBody\"");
    }
}

void BubblesHolder::declare(ArtContract& contract) {
    ArtNeeds& holder = contract.forClass("BubblesHolder");
    holder.children({"mainMovie", "mainMovie/mcBody", "mainMovie/mcCannon", "mainMovie/mcCannon/pipe",
                     "mainMovie/mcPops", "txtLevel", "mcStart", "mcReset", "mcEnd", "mcEnd/btnRestart", "mcRowMeter"})
        .indexed("holder_", 1, DogHouseChoices)
        .persistentChild("black", 1, 1)
        .persistentChild("black2", 1, 1);
    GooglyEyes::declare(holder);
    LeaveGamePanel::declare(holder);
    contract.forSymbol(Ball::ArtSymbol).frame(Ball::NumColors);
    contract.forSymbol(Bubbles::PopSymbol).required();
}

}  // namespace pv::activities::bubbles
