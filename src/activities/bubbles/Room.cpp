// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The bubble shooter's room: its holder clip class and what its code looks up in the art.
#include "activities/bubbles/BubblesHolder.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::bubbles {

void registerClasses(ClassRegistry& registry) { registry.add<BubblesHolder>("BubblesHolder"); }

void declareArtContract(ArtContract& contract) { BubblesHolder::declare(contract); }

}  // namespace pv::activities::bubbles
