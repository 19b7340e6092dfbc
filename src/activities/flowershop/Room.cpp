// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The flower shop's room: its classes and what they look up in the art.
#include "activities/flowershop/FlowerEng.h"
#include "activities/flowershop/FlowerShopHolder.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::flowershop {

void registerClasses(ClassRegistry& registry) {
    registry.add<FlowerShopHolder>("FlowerShopHolder");
    registry.add<FlowerEng>("FlowerEng");
}

void declareArtContract(ArtContract& contract) {
    contract.forClass("FlowerShopHolder").required().label(FlowerShopHolder::ReplayLabel).child(FlowerShopHolder::ShopName);
    FlowerEng::declare(contract.forClass("FlowerEng").required());
    // The clips the shop moves to a level's frame, and the message's two parts.
    for (const char* perLevel : {"FlowerBouquet", "OrderCard", "LevelBadge", "BouquetPictures"}) {
        contract.forSymbol(perLevel).required().frame(FlowerEng::Levels);
    }
    contract.forSymbol("CustomerMessage").required().frame(2);
    contract.forSymbol("EndTitle").required().frame(2);
}

}  // namespace pv::activities::flowershop
