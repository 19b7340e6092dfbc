// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/Data.h"

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/display/BitmapData.h"
#include "engine/platform/Config.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "kit/SavingNotice.h"

namespace pv {

namespace {

// size must be at least 1, since entry 0 is written unconditionally; size 3 gives {0, 1, 1}.
std::vector<int> choiceDefaults(std::size_t size) {
    std::vector<int> v(size, 1);
    v[0] = 0;
    return v;
}

}  // namespace

// These definitions must stay above defaultsApplied: statics of one source file are initialised in
// order of definition, and reset() assigns to them.
std::vector<int> Data::decoArray;
std::vector<int> Data::dressupArray;
std::vector<int> Data::dogHouseArray;
bool Data::dress = true;
std::vector<int> Data::dogHouseAds;
std::vector<int> Data::gardenAds;
std::vector<int> Data::girlAds;

std::vector<bool> Data::unlockedLevels;
int Data::levelToGo = 0;
bool Data::unlockReady = true;
double Data::quality = 2;
double Data::rating = 5;
Data::FlowerShopState Data::flowerShop;
Data::FarmState Data::farm;
Data::EggsState Data::eggs;

std::string Data::adMobBanner;
std::string Data::adMobInterstitial;
std::string Data::adMobReward;

namespace {
// Fills the statics before main() runs, so Data holds its defaults from start-up.
const bool defaultsApplied = (Data::reset(), true);
}  // namespace

void Data::reset() {
    SavingNotice::reset();
    decoArray = choiceDefaults(10);
    dressupArray = choiceDefaults(9);
    dogHouseArray = choiceDefaults(9);
    dress = true;
    dogHouseAds.assign(7, 0);
    gardenAds.assign(7, 0);
    girlAds.assign(7, 0);

    unlockedLevels.assign(20, true);
    levelToGo = 0;
    unlockReady = true;
    quality = 2;
    rating = 5;
    flowerShop = FlowerShopState{};
    farm = FarmState{};
    eggs = EggsState{};

    applyConfig(Config{});
}

void Data::applyConfig(const Config& config) {
    adMobBanner = config.adMobBanner;
    adMobInterstitial = config.adMobInterstitial;
    adMobReward = config.adMobReward;
}

std::vector<int>& Data::list(Table t) {
    switch (t) {
        case Table::Deco: return decoArray;
        case Table::Dressup: return dressupArray;
        case Table::DogHouse: return dogHouseArray;
        case Table::DogHouseAds: return dogHouseAds;
        case Table::GardenAds: return gardenAds;
        case Table::GirlAds: return girlAds;
    }
    return decoArray;
}

// These strings are the keys of saved data: renaming one leaves lists saved under the old key
// unread.
const char* Data::keyOf(Table t) {
    switch (t) {
        case Table::Deco: return "decoArray";
        case Table::Dressup: return "dressupArray";
        case Table::DogHouse: return "dogHouseArray";
        case Table::DogHouseAds: return "dogHouseAds";
        case Table::GardenAds: return "gardenAds";
        case Table::GirlAds: return "girlAds";
    }
    return "";
}

int Data::defaultEntry(Table t, std::size_t n) {
    switch (t) {
        case Table::Deco:
        case Table::Dressup:
        case Table::DogHouse: return n == 0 ? 0 : 1;
        case Table::DogHouseAds:
        case Table::GardenAds:
        case Table::GirlAds: return 0;
    }
    return 0;
}

int Data::entry(Table t, std::size_t n) {
    const auto& l = list(t);
    // Reads without growing the list: with 7 entries in the Deco table, entry 8 gives 1 and the
    // list keeps its 7.
    return n < l.size() ? l[n] : defaultEntry(t, n);
}

void Data::setEntry(Table t, std::size_t n, int value) {
    // Filling up to and including n keeps the write in range: with 3 entries and n = 5, entries 3,
    // 4 and 5 are appended, then entry 5 is overwritten.
    auto& l = list(t);
    while (l.size() <= n) l.push_back(defaultEntry(t, l.size()));
    l[n] = value;
}

namespace {

// Loading and saving both loop over this array, so a new persistent table has to be added here as
// well as in list(), keyOf() and defaultEntry().
constexpr Data::Table PersistentLists[] = {Data::Table::Deco,        Data::Table::Dressup,   Data::Table::DogHouse,
                                           Data::Table::DogHouseAds, Data::Table::GardenAds, Data::Table::GirlAds};

LocalStorePtr openStore(Runtime* rt) {
    if (!rt || !rt->services().stores) return nullptr;
    return rt->services().stores->open(Data::StoreName);
}

void traceLine(Runtime& rt, const std::string& text) { rt.services().trace.line(text); }

}  // namespace

void Data::initData(Runtime* rt) {
    LocalStorePtr store = openStore(rt);
    if (!store || !store->has("decoArray")) return;
    auto keepNote = [&](const std::string& key) {
        // A wrong shape was already traced by the store; a missing key is noted here.
        if (!store->has(key)) traceLine(*rt, std::string(StoreName) + ": no \"" + key + "\" stored; keeping its value");
    };
    for (Table t : PersistentLists) {
        if (auto stored = store->getIntList(keyOf(t))) {
            list(t) = std::move(*stored);
        } else {
            keepNote(keyOf(t));
        }
    }
    if (auto stored = store->getBool("dress")) {
        dress = *stored;
    } else {
        keepNote("dress");
    }
}

void Data::saveState(Runtime* rt) {
    LocalStorePtr store = openStore(rt);
    if (!store) return;
    for (Table t : PersistentLists) store->set(keyOf(t), list(t));
    store->set("dress", dress);
    // Kept in memory when the write fails; the next save tries again, and a parent hears of it.
    if (!store->flush()) SavingNotice::saveFailed(store->file().parent_path());
}

}  // namespace pv
