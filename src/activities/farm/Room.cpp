// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The farm room: a timed working day on up to six parcels, in two variants that the holder
// clip alternates between to rebuild the farm.
#include "activities/farm/FarmEngine.h"
#include "activities/farm/FarmEngine2.h"
#include "activities/farm/FarmHolder.h"
#include "activities/farm/ParcelEngine.h"
#include "activities/farm/ParcelEngine2.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::farm {

namespace {

// The car's frames in the art: parked, loaded, then the drive out and back.
constexpr int CarFrames = 92;

}  // namespace

void registerClasses(ClassRegistry& registry) {
    registry.add<FarmHolder>("FarmHolder");
    registry.add<FarmEngine>(FirstFarm.farmClass);
    registry.add<FarmEngine2>(SecondFarm.farmClass);
    registry.add<ParcelEngine>(FirstFarm.parcelClass);
    registry.add<ParcelEngine2>(SecondFarm.parcelClass);
}

void declareArtContract(ArtContract& contract) {
    for (const FarmVariant& variant : FarmVariants) {
        FarmEngine::declare(contract.forClass(variant.farmClass).required());
        ParcelEngine::declare(contract.forClass(variant.parcelClass).required());
    }
    // Pieces the farm drives by frame: the cursor's tool frames,
    // the car's load kept through the drive, the counters' numbers and done mark.
    FarmHolder::declare(contract.forClass("FarmHolder").required());
    auto& cursor = contract.forSymbol("FarmCursor");
    for (const char* code : FarmEngine::ToolCodes) cursor.label(code);
    contract.forSymbol("FarmCar").frame(3).persistentChild("inside", 2, CarFrames);
    contract.forSymbol("FarmCounter").frame(5);
}

}  // namespace pv::activities::farm
