// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The shell's screen flow on the shipped art: start-up to the hub, and a placeholder card left
// through the loading screen with and without an advertising service.
#include <gtest/gtest.h>

#include "shell/MainClass.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

struct ShippedWorld : World {
    explicit ShippedWorld(WorldOptions o) : World(withShippedSounds(std::move(o))) {
        std::string error;
        loaded = loadShippedArt(&error);
        EXPECT_TRUE(loaded) << error;
        if (loaded) root = std::dynamic_pointer_cast<MainClass>(start());
    }
    static WorldOptions withShippedSounds(WorldOptions o) {
        o.soundArtDir = POSY_ART_DIR;
        return o;
    }
    bool loaded = false;
    std::shared_ptr<MainClass> root;
};

TEST(ShippedArtFlow, LogoTitleAndPlayLeadToTheHub) {
    ShippedWorld w(WorldOptions{});
    ASSERT_TRUE(w.root);
    w.frames(86);  // the logo on its frame 87
    EXPECT_EQ(w.root->currentFrame(), 1);
    w.frames(3);
    ASSERT_EQ(w.root->currentFrame(), 2);
    EXPECT_FALSE(w.find("mcExitAnim")->visible());
    EXPECT_FALSE(w.find("settingsScreen")->visible());
    w.click(*w.find("titlescreen/play_button"));
    EXPECT_EQ(w.root->currentLabel(), "LS");
    EXPECT_EQ(w.playsOf("ButtonSound").size(), 1u);
    EXPECT_EQ(w.playsOf("Music").size(), 1u);
}

TEST(ShippedArtFlow, LeavingAGameGoesThroughLoadingToTheHubWithOrWithoutAdverts) {
    for (bool withAds : {true, false}) {
        WorldOptions o;
        if (withAds) o.ads = AdsMode::Available;
        ShippedWorld w(o);
        ASSERT_TRUE(w.root);
        w.seconds(4);  // title; adverts initialised and the interstitial loaded
        ASSERT_EQ(w.root->currentFrame(), 2);
        w.root->gotoAndStop(6 + 1);  // the hub's level 1, the bath
        w.frame();
        auto back = w.find("bath_mc/back");
        ASSERT_TRUE(back);
        w.click(*back);
        w.frames(10);
        auto yes = w.find("bath_mc/back_pannel/yes");
        ASSERT_TRUE(yes);
        w.click(*yes);
        EXPECT_EQ(w.root->currentLabel(), "loading");
        w.frames(2);
        if (withAds) {
            EXPECT_TRUE(w.traced("Interstitials show"));
            EXPECT_TRUE(w.find("adOverlay"));
        } else {
            EXPECT_TRUE(w.traced("Interstitials not supported"));
        }
        w.frames(42);
        EXPECT_EQ(w.root->currentLabel(), "LS") << "with adverts " << withAds;
    }
}

}  // namespace
}  // namespace pv::test
