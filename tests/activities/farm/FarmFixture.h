// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The farm on the shipped art: a World on root frame "farm" for a chosen day, with pointer
// helpers that carry a tool from its button to a parcel's touch zone.
#pragma once

#include <memory>
#include <string>

#include "activities/farm/FarmEngine.h"
#include "activities/farm/ParcelEngine.h"
#include "shell/MainClass.h"
#include "shell/ShellFixture.h"

namespace pv::test {

using activities::farm::FarmEngine;
using activities::farm::ParcelEngine;

struct FarmWorld : World {
    static constexpr int JobFrames = 30;  // each job animation's length in the art

    // The farm for `day` with `seedKinds` seeds; `seed` seeds the random source.
    explicit FarmWorld(int day = 1, int seedKinds = 0, std::uint64_t seed = 1);

    // The farm now on the holder (a fresh object after each rebuild).
    std::shared_ptr<FarmEngine> farm();
    std::shared_ptr<ParcelEngine> parcel(int n) { return farm()->parcel(n); }
    ClipPtr clip(const std::string& pathInFarm);

    // Pointer down at the centre of a farm child (a tool button).
    void pressOn(const std::string& child);
    void moveTo(double x, double y);
    void releaseAt(double x, double y);
    // Carries the tool to parcel n's touch zone and releases it there.
    void carry(const std::string& code, int parcel);
    // The code that parcel n's current job needs ("s1" for sowing unless `seed` says).
    std::string toolFor(int parcel, int seed = 1);
    // Opens the seed row (once a farm) and lets it slide in.
    void openSeeds();
    // Does parcel n's current job, through its animation (not the pause after it).
    void doJob(int parcel, int seed = 1);
    // Does every job of parcel n up to its harvest, which fills the barrel.
    void growAndHarvest(int parcel, int seed = 1);
    // Taps the barrel and lets the car drive out and back.
    void deliver();

    std::shared_ptr<MainClass> root;
};

}  // namespace pv::test
