// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The shared game state: defaults, the round trip through the store "PosyvaleV2" across a
// restart, and the faults a stored document may have.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/display/BitmapData.h"
#include "kit/Data.h"
#include "kit/StoredChoices.h"
#include "shell/MainClass.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

namespace fs = std::filesystem;

// Puts a document in the store's place as raw text, so that a test can choose content saveState()
// would not write, broken JSON included. The directory is made first because an ofstream doesn't
// create one. Call it after the World is built and before initData() or start(), which read the
// file.
void writeStoreFile(const fs::path& dataDir, const std::string& text) {
    fs::create_directories(dataDir);
    std::ofstream(dataDir / "PosyvaleV2.json") << text;
}

TEST(Data, DefaultsOfTheRunTimeTables) {
    Data::reset();
    EXPECT_EQ(Data::decoArray, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Data::dressupArray.size(), 9u);
    EXPECT_EQ(Data::dogHouseArray.size(), 9u);
    EXPECT_EQ(Data::girlAds, std::vector<int>(7, 0));
    EXPECT_EQ(Data::unlockedLevels, std::vector<bool>(20, true));
    EXPECT_EQ(Data::flowerShop.timeArrayFlower, (std::vector<int>{0, 30, 40, 50, 60, 70, 60, 60, 50, 50, 50}));
    EXPECT_EQ(Data::farm.parcelsArray, (std::vector<int>{0, 2, 3, 3, 5, 5, 6, 6, 6, 6, 6}));
    EXPECT_EQ(Data::farm.timeArray, (std::vector<int>{0, 120, 170, 220, 300, 320, 420, 500}));
    ASSERT_EQ(Data::farm.targetArray.size(), 8u);
    EXPECT_EQ(Data::farm.targetArray[7], (std::vector<int>{0, 1, 3, 3, 4, 3}));
    ASSERT_EQ(Data::farm.processArray.size(), 5u);
    EXPECT_EQ(Data::farm.processArray[1], (std::vector<int>{1, 2, 4, 3, 5, 5, 4, 6}));
    EXPECT_EQ(Data::eggs.patArray, (std::vector<int>{0, 12, 12, 12, 12, 12, 12}));
    EXPECT_TRUE(Data::dress);
    EXPECT_EQ(Data::eggs.selectedNail, 6);
}

TEST(Data, ResetPutsEveryRoomsStateBackToItsDefaults) {
    Data::reset();
    Data::flowerShop.currentLevel = 4;
    Data::flowerShop.timeArrayFlower.clear();
    Data::farm.currentLevelNr = 7;
    Data::farm.avSeeds = 6;
    Data::farm.targetArray.clear();
    Data::eggs.nailType = 3;
    Data::eggs.patArray[2] = 5;
    Data::eggs.bitmapToTransfer2 = std::make_shared<BitmapData>(8, 8);
    Data::eggs.showAnim = false;
    Data::reset();
    EXPECT_EQ(Data::flowerShop.currentLevel, 1);
    EXPECT_EQ(Data::flowerShop.timeArrayFlower.size(), 11u);
    EXPECT_EQ(Data::farm.currentLevelNr, 1);
    EXPECT_EQ(Data::farm.avSeeds, 2);
    EXPECT_EQ(Data::farm.targetArray.size(), 8u);
    EXPECT_EQ(Data::eggs.nailType, 1);
    EXPECT_EQ(Data::eggs.patArray[2], 12);
    EXPECT_FALSE(Data::eggs.bitmapToTransfer2);
    EXPECT_TRUE(Data::eggs.showAnim);
}

TEST(Data, ChoicesSurviveARestartAndRunTimeFieldsStartAfresh) {
    TempDir data;
    {
        World w(WorldOptions{.dataDir = data.path()});
        Data::decoArray[4] = 3;
        Data::dressupArray[6] = 2;
        Data::dress = false;
        Data::girlAds[2] = 1;
        Data::quality = 3;
        Data::unlockedLevels[5] = false;
        Data::saveState(&w.rt());
    }
    World again(WorldOptions{.dataDir = data.path()});  // resets every static: a new process
    EXPECT_EQ(Data::decoArray[4], 1);
    again.addRootArt();
    again.start();  // the root clip's constructor loads the store
    EXPECT_EQ(Data::decoArray[4], 3);
    EXPECT_EQ(Data::dressupArray[6], 2);
    EXPECT_FALSE(Data::dress);
    EXPECT_EQ(Data::girlAds[2], 1);
    EXPECT_EQ(Data::quality, 2);
    EXPECT_TRUE(Data::unlockedLevels[5]);
}

TEST(Data, AStoreWithoutDecoArrayLeavesTheDefaults) {
    World w;
    writeStoreFile(w.dataDir(), R"({"dress": false, "girlAds": [1, 1, 1, 1, 1, 1, 1]})");
    Data::initData(&w.rt());
    EXPECT_TRUE(Data::dress);
    EXPECT_EQ(Data::girlAds, std::vector<int>(7, 0));
}

TEST(Data, BrokenStoresLeaveTheDefaultsWithATraceLine) {
    struct Case {
        const char* what;
        const char* text;
    };
    for (Case c : {Case{"no file", nullptr}, Case{"not JSON", "{\"decoArray\": [0, 2"}, Case{"empty", ""},
                   Case{"a list", "[1, 2, 3]"}}) {
        World w;
        if (c.text) writeStoreFile(w.dataDir(), c.text);
        Data::initData(&w.rt());
        EXPECT_EQ(Data::decoArray, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1})) << c.what;
        EXPECT_FALSE(w.trace().lines().empty()) << c.what;
    }
}

TEST(Data, AKeyOfTheWrongShapeKeepsItsValueAndTheOthersLoad) {
    World w;
    writeStoreFile(w.dataDir(), R"({"decoArray": [0, 5, 5], "dressupArray": "pink", "dogHouseArray": [0, 2],
        "dress": 1, "dogHouseAds": [0, 1], "gardenAds": [0, 0, 1], "girlAds": [0, true]})");
    Data::initData(&w.rt());
    EXPECT_EQ(Data::decoArray, (std::vector<int>{0, 5, 5}));  // taken as stored
    EXPECT_EQ(Data::dogHouseArray, (std::vector<int>{0, 2}));
    EXPECT_EQ(Data::gardenAds, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Data::dressupArray.size(), 9u);
    EXPECT_TRUE(Data::dress);
    EXPECT_EQ(Data::girlAds, std::vector<int>(7, 0));
    auto mentions = [&](const std::string& key) {
        for (const auto& l : w.trace().lines()) {
            if (l.find(key) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("dressupArray"));
    EXPECT_TRUE(mentions("dress"));
    EXPECT_TRUE(mentions("girlAds"));
}

TEST(Data, AMissingKeyBesideDecoArrayKeepsItsValueWithATraceLine) {
    World w;
    writeStoreFile(w.dataDir(), R"({"decoArray": [0, 2, 2, 2, 2, 2, 2, 2, 2, 2]})");
    Data::initData(&w.rt());
    EXPECT_EQ(Data::decoArray[1], 2);
    EXPECT_TRUE(Data::dress);
    EXPECT_TRUE(w.traced("PosyvaleV2: no \"dress\" stored; keeping its value"));
}

TEST(Data, TheRootClipReadsTheStoreOnceFromStartUpThroughTheTitle) {
    World w;
    writeStoreFile(w.dataDir(), R"({"decoArray": [0, 2, 2, 2, 2, 2, 2, 2, 2, 2]})");
    w.addRootArt();
    auto root = w.start();
    EXPECT_EQ(Data::decoArray[1], 2);
    root->gotoAndStop(2);
    w.frame();
    const auto& lines = w.trace().lines();
    // Each load traces this line once because "dress" is not stored, so counting it counts the
    // loads. A second read on reaching the title at frame 2 would make it 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "PosyvaleV2: no \"dress\" stored; keeping its value"), 1);
}

TEST(Data, EntriesPastTheEndOfAShortStoredListReadAsTheirDefaults) {
    World w;
    writeStoreFile(w.dataDir(), R"({"decoArray": [0, 4], "dressupArray": [0], "dogHouseArray": [],
        "dress": true, "dogHouseAds": [], "gardenAds": [], "girlAds": [0]})");
    Data::initData(&w.rt());
    EXPECT_EQ(Data::entry(Data::Table::Deco, 1), 4);
    EXPECT_EQ(Data::entry(Data::Table::Deco, 8), 1);
    EXPECT_EQ(Data::entry(Data::Table::DogHouse, 0), 0);
    EXPECT_EQ(Data::entry(Data::Table::GirlAds, 6), 0);
    Data::setEntry(Data::Table::GirlAds, 3, 1);
    EXPECT_EQ(Data::girlAds, (std::vector<int>{0, 0, 0, 1}));

    // A screen that walks its choices over the short list does not fault.
    ArtLibrary& art = w.rt().art();
    SymbolDef& variants = addSymbol(art, "Variants", "", 5, {1});
    addBox(addKeyframe(variants, "art", 1, 5), 0, 0, 10, 10);
    SymbolDef& garden = addSymbol(art, "Garden");
    auto& kf = addKeyframe(garden, "items", 1);
    for (int n = 1; n <= 8; ++n) kf.instances.push_back(instance("Variants", "holder_" + std::to_string(n)));
    auto clip = std::dynamic_pointer_cast<Clip>(w.rt().instantiate("Garden"));
    ASSERT_TRUE(clip);
    StoredChoices::showStoredChoices(*clip, Data::Table::Deco, 1, 8);
    EXPECT_EQ(clip->childAs<Clip>("holder_1")->currentFrame(), 4);
    EXPECT_EQ(clip->childAs<Clip>("holder_8")->currentFrame(), 1);
}

TEST(Data, SaveStateWritesAllSevenKeys) {
    World w;
    Data::saveState(&w.rt());
    auto store = w.stores().open("PosyvaleV2");
    for (const char* key : {"decoArray", "dressupArray", "dogHouseArray", "dress", "dogHouseAds", "gardenAds", "girlAds"}) {
        EXPECT_TRUE(store->has(key)) << key;
    }
    EXPECT_FALSE(store->dirty());
    EXPECT_TRUE(fs::exists(store->file()));
}

TEST(Data, AdUnitIdentifiersComeFromTheConfiguration) {
    World w(WorldOptions{.rewardId = "", .bannerId = "b-1", .interstitialId = "i-1"});
    w.addRootArt();
    // The identifiers reach Data when the root clip starts, so they are read only after this call.
    w.start();
    EXPECT_EQ(Data::adMobBanner, "b-1");
    EXPECT_EQ(Data::adMobInterstitial, "i-1");
    EXPECT_EQ(Data::adMobReward, "");
}

}  // namespace
}  // namespace pv::test
