// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The hidden-object game's room: its holder and game classes and what they look up in the art.
#include "activities/hidden/HiddenObject.h"
#include "activities/hidden/HiddenObjectHolder.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::hidden {

void registerClasses(ClassRegistry& registry) {
    registry.add<HiddenObjectHolder>("HiddenObjectHolder");
    registry.add<HiddenObject>("HiddenObject");
}

void declareArtContract(ArtContract& contract) {
    HiddenObjectHolder::declare(contract);
    // The bucket has a frame for each thing found and one for none; the stars rest on frame 1
    // and play their burst from it.
    contract.forSymbol("HiddenBucket").required().frame(HiddenObject::ShippedThings + 1);
    contract.forSymbol("HiddenStars").required().frame(2);
}

}  // namespace pv::activities::hidden
