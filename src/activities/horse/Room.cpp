#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"
#include "activities/horse/ClearHorseEngine.h"

namespace pv::activities::horse {

void registerClasses(ClassRegistry& registry) { registry.add<ClearHorseEngine>("ClearHorseEngine"); }

void declareArtContract(ArtContract& contract) { CareEngine::declare(contract.forClass("ClearHorseEngine")); }

}  // namespace pv::activities::horse
