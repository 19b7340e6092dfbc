// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The app on the shipped art, at one of the decor room's screens: the dress-up level (root
// frame 12, the catch game first), the dog house (13) or the garden ("gardening", 21).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/display/Clip.h"
#include "kit/Data.h"
#include "shell/ShellFixture.h"

namespace pv::test {

inline WorldOptions decorOptions(std::optional<AdsMode> ads = std::nullopt) {
    WorldOptions o;
    o.soundArtDir = POSY_ART_DIR;
    o.ads = ads;
    return o;
}

struct DecorWorld : World {
    static constexpr int DressupFrame = 12;
    static constexpr int DogHouseFrame = 13;
    static constexpr int GardenFrame = 21;

    explicit DecorWorld(WorldOptions options = decorOptions()) : World(std::move(options)) {
        std::string error;
        EXPECT_TRUE(loadShippedArt(&error)) << error;
        root = start();
        root->gotoAndStop(2);  // the title: the shell's start-up
    }
    // Enters a root frame and lets one tick pass.
    void enter(int rootFrame) {
        root->gotoAndStop(rootFrame);
        frame();
    }
    ClipPtr clip(const std::string& path) { return findClip(path); }
    // A click at the object (delivered by the tick that click() runs).
    void tap(const std::string& path) {
        auto obj = find(path);
        ASSERT_TRUE(obj) << path;
        click(*obj);
    }
    std::size_t plays(const std::string& asset) { return playsOf(asset).size(); }

    ClipPtr root;
};

}  // namespace pv::test
