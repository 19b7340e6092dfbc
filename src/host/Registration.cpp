// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/Registration.h"

#include "activities/Rooms.h"
#include "engine/art/ClassRegistry.h"
#include "kit/KitClasses.h"
#include "menus/MenuClasses.h"
#include "shell/ShellClasses.h"

namespace pv {

void registerGameClasses(ClassRegistry& registry) {
    registerKitClasses(registry);
    registerShellClasses(registry);
    registerMenuClasses(registry);
    for (const activities::Room& room : activities::Rooms) room.registerClasses(registry);
}

void declareGameArtContracts(ArtContract& contract) {
    declareKitArtContract(contract);
    declareShellArtContract(contract);
    declareMenuArtContract(contract);
    for (const activities::Room& room : activities::Rooms) room.declareArtContract(contract);
}

}  // namespace pv
