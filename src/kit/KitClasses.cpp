// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/KitClasses.h"

#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"
#include "kit/GooglyEyes.h"
#include "kit/HintHand.h"
#include "kit/ParentalGate.h"
#include "kit/PlaceholderCard.h"
#include "kit/PointerTransparentOverlay.h"

namespace pv {

void registerKitClasses(ClassRegistry& registry) {
    registry.add<PointerTransparentOverlay>("PointerTransparentOverlay");
    registry.add<PlaceholderCard>("PlaceholderCard");
    registry.add<ParentalGate>("ParentalGate");
}

void declareKitArtContract(ArtContract& contract) {
    // Not required: every activity has its game now; a new catalogue entry shows the card
    // until its own is built.
    contract.forClass("PlaceholderCard").child("back");
    contract.forClass("PointerTransparentOverlay").required();
    contract.forClass("ParentalGate").required().children({"question", "close", "wait"}).indexed("key_", 1, 9)
        .indexed("slot_", 1, ParentalGate::Digits);
    // Chrome pieces that games compose.
    contract.forSymbol("RewardAnim").frame(2);
    contract.forSymbol("Girl").indexed("holder_", 1, 6).children({"extra_2", "extra_4"});
    GooglyEyes::declare(contract.forSymbol("GooglyEyes"));
    contract.forSymbol("BackPanel").children({"yes", "no"});
    HintHand::declare(contract.forSymbol(HintHand::Symbol));
}

}  // namespace pv
