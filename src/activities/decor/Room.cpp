// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The decor room: the item-choice decorators (the avatar, the dog house, the garden) and the
// catch-and-dress game.
#include "activities/decor/DogHouseDeco.h"
#include "activities/decor/Dressup.h"
#include "activities/decor/DressupGirl.h"
#include "activities/decor/Posyyard.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::decor {

void registerClasses(ClassRegistry& registry) {
    registry.add<DressupGirl>("DressupGirl");
    registry.add<Dressup>("Dressup");
    registry.add<DogHouseDeco>("DogHouseDeco");
    registry.add<Posyyard>("Posyyard");
}

void declareArtContract(ArtContract& contract) {
    ItemChoiceScreen::declare(contract.forClass("DressupGirl"), DressupGirl::settingsRecord());
    ItemChoiceScreen::declare(contract.forClass("DogHouseDeco"), DogHouseDeco::settingsRecord());
    ItemChoiceScreen::declare(contract.forClass("Posyyard"), Posyyard::settingsRecord());
    Dressup::declare(contract.forClass("Dressup"));
    // The falling items: good kinds and, on the last frame, the bad one.
    contract.forSymbol(CatchGame::ItemSymbol).required().frame(2);
    // The dress-up level: the catch game on frame 1, the avatar's dress-up on frame 2.
    contract.forSymbol("DressupHolder").required().frame(2);
}

}  // namespace pv::activities::decor
