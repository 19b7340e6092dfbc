// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The shipped art honours what the hub and menu classes look up.
#include <gtest/gtest.h>

#include "engine/art/ArtContract.h"
#include "engine/art/ArtLoader.h"
#include "engine/art/ClassRegistry.h"
#include "menus/MenuClasses.h"
#include "shell/MainClass.h"

namespace pv::test {
namespace {

TEST(MenuArtContract, TheShippedArtHonoursTheMenuDeclarations) {
    ClassRegistry registry;
    registerMenuClasses(registry);
    MainClass::mobileFactory = nullptr;
    ArtLibrary art;
    ArtLoadResult loaded = loadArtDirectory(POSY_ART_DIR, art);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    ArtContract contract;
    declareMenuArtContract(contract);
    std::string faults;
    for (const auto& f : contract.check(art)) faults += f + "\n";
    EXPECT_EQ(faults, "");
    // Every class the art names for the menus is registered.
    for (const char* cls : {"LevelSelect", "Settings", "PromoScreen", "RateButton", "QuietRateButton",
                            "CrossPromoButton", "SiblingAppButton"})
        EXPECT_TRUE(registry.has(cls)) << cls;
}

}  // namespace
}  // namespace pv::test
