// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Data: the game state every screen shares. Static fields with fixed defaults; the seven
// persistent fields are copied to and from the local store "PosyvaleV2" by initData and
// saveState, everything else lives for one run.
//
// Tables indexed by the number in an art child's name ("holder_3" reads entry 3) keep entry 0
// as a placeholder. A stored list may be shorter than a screen needs: read the choice and lock
// tables through entry(), which gives an entry past the end the table's default for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pv {

class BitmapData;
class Runtime;
struct Config;

class Data {
public:
    // The persistent lists, for entry() and setEntry().
    enum class Table { Deco, Dressup, DogHouse, DogHouseAds, GardenAds, GirlAds };

    // Persistent (store "PosyvaleV2", keys of the same names).
    static std::vector<int> decoArray;      // garden item N -> frame
    static std::vector<int> dressupArray;   // avatar part N -> frame
    static std::vector<int> dogHouseArray;  // dog-house item N -> frame
    static bool dress;                      // one-piece garment ("holder_6") worn
    static std::vector<int> dogHouseAds;    // 1 once the locked item N was unlocked
    static std::vector<int> gardenAds;
    static std::vector<int> girlAds;

    // Run-time only, shared by the hub and the menus.
    static std::vector<bool> unlockedLevels;
    static int levelToGo;
    static bool unlockReady;
    static double quality;
    static double rating;

    // Run-time state of one room each; the defaults are the member initialisers, and reset()
    // puts every group back to them.
    struct FlowerShopState {
        int currentLevel = 1;  // the shop's level, 1 to its last
        std::vector<int> timeArrayFlower = {0, 30, 40, 50, 60, 70, 60, 60, 50, 50, 50};
    };
    struct FarmState {
        int currentLevelNr = 1;  // the farm's day, 1 to its last
        int avSeeds = 2;
        std::vector<int> parcelsArray = {0, 2, 3, 3, 5, 5, 6, 6, 6, 6, 6};
        std::vector<int> timeArray = {0, 120, 170, 220, 300, 320, 420, 500};
        std::vector<std::vector<int>> targetArray = {{0},       {1, 1},       {3, 2},          {2, 2, 2},
                                                     {4, 3, 2}, {1, 3, 3, 3}, {2, 2, 4, 3, 2}, {0, 1, 3, 3, 4, 3}};
        std::vector<std::vector<int>> processArray = {{1, 2, 3, 4, 5, 5, 6},
                                                      {1, 2, 4, 3, 5, 5, 4, 6},
                                                      {1, 2, 5, 3, 4, 5, 4, 6},
                                                      {1, 2, 4, 3, 4, 4, 5, 6},
                                                      {1, 2, 5, 3, 5, 4, 4, 6}};
    };
    struct EggsState {
        int nailType = 1;
        int selectedNail = 6;
        std::vector<int> patArray = {0, 12, 12, 12, 12, 12, 12};
        std::shared_ptr<BitmapData> bitmapToTransfer1;
        std::shared_ptr<BitmapData> bitmapToTransfer2;
        std::shared_ptr<BitmapData> bitmapToTransfer3;
        std::shared_ptr<BitmapData> bitmapToTransfer4;
        std::shared_ptr<BitmapData> bitmapToTransfer5;
        bool showAnim = true;
    };
    static FlowerShopState flowerShop;
    static FarmState farm;
    static EggsState eggs;

    // Ad-unit identifiers (the publisher's configuration; see applyConfig).
    static std::string adMobBanner;
    static std::string adMobInterstitial;
    static std::string adMobReward;

    static constexpr const char* StoreName = "PosyvaleV2";

    // Every field back to its default (tests; a fresh run).
    static void reset();
    // Takes the ad-unit identifiers from the configuration.
    static void applyConfig(const Config& config);

    // Loads the persistent fields from the runtime's store (none: nothing happens). Nothing
    // changes unless the store holds "decoArray"; a key that is missing or of the wrong shape
    // keeps its current value (with a trace line).
    static void initData(Runtime* rt);
    // Writes the seven persistent fields to the runtime's store and flushes it (the result is
    // not examined; no runtime or store: nothing happens).
    static void saveState(Runtime* rt);

    // Entry n of a table; past the end of a short stored list: the default for entry n.
    static int entry(Table t, std::size_t n);
    // Sets entry n, first growing a short list with the defaults of the missing entries.
    static void setEntry(Table t, std::size_t n, int value);
    // The default of entry n: 0 for entry 0 of the choice tables and for the lock tables,
    // 1 (the first variant) for every other choice entry.
    static int defaultEntry(Table t, std::size_t n);
    static std::vector<int>& list(Table t);
    static const char* keyOf(Table t);
};

}  // namespace pv
