// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The horse room: its class and what it looks up in the art.
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"
#include "activities/horse/ClearHorseEngine.h"
#include "kit/IndexedName.h"

namespace pv::activities::horse {

void registerClasses(ClassRegistry& registry) { registry.add<ClearHorseEngine>("ClearHorseEngine"); }

void declareArtContract(ArtContract& contract) {
    ArtNeeds& needs = contract.forClass("ClearHorseEngine").required().frame(ClearHorseEngine::FinalStep);
    CareEngine::declare(needs);
    // The garden pieces stay the same instances from the scenery pass to the last step.
    for (int n = 1; n <= ClearHorseEngine::GardenPieces; ++n)
        needs.persistentChild(IndexedName::make("holder_", n), 1, ClearHorseEngine::FinalStep);
    needs.persistentChild("extra_2", 1, ClearHorseEngine::FinalStep);
    needs.child("tool_1", 1).child("drop_1", 1).child("stars", 1).indexed("move_1_", 1, ClearHorseEngine::DragItems);
    for (int s = 2; s < ClearHorseEngine::FinalStep; ++s) CareEngine::declarePaintStep(needs, s);
    needs.child("done", ClearHorseEngine::FinalStep);
}

}  // namespace pv::activities::horse
