// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"
#include "activities/bath/BathEngine.h"

namespace pv::activities::bath {

void registerClasses(ClassRegistry& registry) { registry.add<BathEngine>("BathEngine"); }

void declareArtContract(ArtContract& contract) { BathEngine::declare(contract.forClass("BathEngine")); }

}  // namespace pv::activities::bath
