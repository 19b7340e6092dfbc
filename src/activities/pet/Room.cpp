// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The pet room: its class and what it looks up in the art.
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"
#include "activities/pet/ClearPet.h"

namespace pv::activities::pet {

void registerClasses(ClassRegistry& registry) { registry.add<ClearPet>("ClearPet"); }

void declareArtContract(ArtContract& contract) { ClearPet::declare(contract.forClass("ClearPet")); }

}  // namespace pv::activities::pet
