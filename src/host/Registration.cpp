// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/Registration.h"

#include "activities/Catalogue.h"
#include "engine/art/ClassRegistry.h"
#include "kit/KitClasses.h"
#include "menus/MenuClasses.h"
#include "shell/ShellClasses.h"

namespace pv {

namespace {

// Each room once, though several activities may share it.
template <typename Fn>
void forEachRoom(Fn fn) {
    const activities::Activity* done[std::size(activities::catalogue)] = {};
    std::size_t count = 0;
    for (const activities::Activity& a : activities::catalogue) {
        if (!a.registerClasses) continue;
        bool seen = false;
        for (std::size_t i = 0; i < count; ++i) seen = seen || done[i]->registerClasses == a.registerClasses;
        if (seen) continue;
        done[count++] = &a;
        fn(a);
    }
}

}  // namespace

void registerGameClasses(ClassRegistry& registry) {
    registerKitClasses(registry);
    registerShellClasses(registry);
    registerMenuClasses(registry);
    forEachRoom([&](const activities::Activity& a) { a.registerClasses(registry); });
}

void declareGameArtContracts(ArtContract& contract) {
    declareKitArtContract(contract);
    declareShellArtContract(contract);
    declareMenuArtContract(contract);
    forEachRoom([&](const activities::Activity& a) { a.declareArtContract(contract); });
}

}  // namespace pv
