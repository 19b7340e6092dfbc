// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The laundry room: its class and what it looks up in the art.
#include "activities/laundry/Wash.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::laundry {

void registerClasses(ClassRegistry& registry) { registry.add<Wash>("Wash"); }

void declareArtContract(ArtContract& contract) { Wash::declare(contract); }

}  // namespace pv::activities::laundry
