// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The root clip: start-up, frame scripts, pausing and quitting, and the small shell clips.
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/Catalogue.h"
#include "host/AdSimulator.h"
#include "kit/Data.h"
#include "shell/CrossPromotionService.h"
#include "shell/MainClass.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

// A started app on the title screen (frame 2), without adverts unless asked.
struct TitleWorld : World {
    // The root is moved by hand to frame 2, so the logo's 88 frames are skipped. The frame script
    // runs inside gotoAndStop, and one tick follows it, so each test begins with the title set up
    // and the tick count still low.
    explicit TitleWorld(WorldOptions o = {}) : World(std::move(o)) {
        addRootArt();
        root = std::dynamic_pointer_cast<MainClass>(start());
        root->gotoAndStop(2);
        frame();
    }
    std::shared_ptr<MainClass> root;
};

// The root never advances by itself here: it stays stopped on frame 1 until the logo clip,
// reaching its own last step, moves it on.
TEST(MainClass, StartsStoppedOnTheLogoAndTheLogoLeadsToTheTitleAtItsFrame88) {
    World w;
    w.addRootArt();
    auto root = w.start();
    ASSERT_TRUE(std::dynamic_pointer_cast<MainClass>(root));
    w.frame();
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(root->isPlaying());
    auto logo = w.findClip("logo");
    ASSERT_TRUE(logo);
    while (logo->currentFrame() < 87) w.frame();
    // The loop leaves the logo on 87, one short of the frame that acts. The next tick takes it to
    // 88, and the root must have moved within that same tick.
    EXPECT_EQ(root->currentFrame(), 1);
    w.frame();
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(w.find("titlescreen"));
    EXPECT_FALSE(w.find("logo"));
}

// The loop has to be inaudible and practically endless: gain 0, and 2147483647 repeats, the
// largest signed 32-bit integer.
TEST(MainClass, FrameTwoHidesTheQuitPanelAndRatePromptAndStartsTheSilentLoopOnce) {
    TitleWorld w;
    EXPECT_FALSE(w.find("mcExitAnim")->visible());
    EXPECT_FALSE(w.find("rate_mc")->visible());
    auto loops = w.playsOf("ClothSound");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].loops, 2147483647);
    EXPECT_EQ(loops[0].gain, 0);
    EXPECT_EQ(loops[0].startMs, 0);
    ASSERT_TRUE(w.root->loopChannel());
    // Coming back to frame 2 runs the sequence again but keeps the one loop.
    w.root->gotoAndStop("LS");
    // The sound records keep finished playbacks too, so a size of 1 after the second visit proves
    // that no second loop was started, not merely that one is left playing.
    w.root->gotoAndStop(2);
    EXPECT_EQ(w.playsOf("ClothSound").size(), 1u);
}

TEST(MainClass, FrameTwoObtainsTheCrossPromotionServiceThroughTheHook) {
    struct Promo : CrossPromotionService {};
    // The hook hands out a bare pointer which the root keeps, so the object is static and outlives
    // both the root and the World.
    static Promo promo;
    int calls = 0;
    World w;
    MainClass::mobileFactory = [&](MainClass&) {
        ++calls;
        return &promo;
    };
    w.addRootArt();
    auto root = std::dynamic_pointer_cast<MainClass>(w.start());
    // Starting the app must not call the hook yet; only the script of frame 2 does, and it runs
    // before gotoAndStop returns.
    EXPECT_EQ(root->mobile(), nullptr);
    root->gotoAndStop(2);
    EXPECT_EQ(root->mobile(), &promo);
    EXPECT_EQ(calls, 1);
}

TEST(MainClass, RedirectFramesShowTheirLabelledScreens) {
    TitleWorld w;
    struct Case {
        int frame;
        int shown;
    };
    for (Case c : {Case{15, 20}, Case{16, 21}, Case{17, 22}}) {
        // Each case sets out from the hub, so the screen reached by the case before cannot pass
        // for the result of this one.
        w.root->gotoAndStop("LS");
        w.root->gotoAndStop(c.frame);
        EXPECT_EQ(w.root->currentFrame(), c.shown) << "frame " << c.frame;
        EXPECT_TRUE(w.find("card_" + std::to_string(c.shown))) << "frame " << c.frame;
    }
    // The hub's level arithmetic arrives by nextFrame as well as by goto.
    w.root->gotoAndStop(14);
    // Stepping from 14 enters 15, whose own script carries the root on to 20. The redirect
    // therefore belongs to the frame and not to the way it was reached.
    w.root->nextFrame();
    EXPECT_EQ(w.root->currentFrame(), 20);
}

TEST(MainClass, FramesOfTheScreensHideTheBannerAndTheSpareFramesDoNothing) {
    TitleWorld w(WorldOptions{.ads = AdsMode::Available});
    w.seconds(1.5);  // initialised: the banner exists and is shown once
    ASSERT_TRUE(w.root->adView());
    // Every frame of the root: the logo's and the spare ones have no script; a redirect frame
    // lands on its activity's frame, which hides it.
    const auto& spare = activities::SpareFrames;
    for (int frame = 1; frame <= activities::RootFrames; ++frame) {
        int lands = frame;
        for (const activities::Activity& a : activities::Catalogue) {
            if (a.level && activities::HubFrame + a.level == frame) lands = a.frame;
        }
        w.root->adView()->show();
        w.root->gotoAndStop(frame);
        bool keepsBanner = frame == 1 || std::find(spare.begin(), spare.end(), frame) != spare.end();
        EXPECT_EQ(w.root->adView()->isShown(), keepsBanner) << "frame " << frame;
        EXPECT_EQ(w.root->currentFrame(), lands);
    }
}

// Pausing sets the frame rate and the global volume to 0, but timers go on with the clock, which
// is why the quit timer can still end a paused app.
TEST(MainClass, DeactivationPausesAndTheQuitTimerEndsTheAppAfter59Seconds) {
    TitleWorld w;
    w.rt().stage().dispatchEvent(events::Deactivate);
    EXPECT_EQ(w.rt().stage().frameRate(), 0);
    EXPECT_EQ(w.sound().globalVolume(), 0);
    auto ticks = w.rt().ticks();
    w.rt().advanceTime(58.9);
    EXPECT_EQ(w.rt().ticks(), ticks);  // no frames while in the background
    EXPECT_FALSE(w.app().quitRequested());
    // 58.9 s and 0.2 s make 59.1 s, just past the limit, so the two steps enclose the moment of
    // quitting.
    w.rt().advanceTime(0.2);
    EXPECT_TRUE(w.app().quitRequested());
    EXPECT_EQ(w.app().exitStatus(), 0);
}

TEST(MainClass, ActivationWithinTheTimeResumesAndCancelsTheQuitTimer) {
    TitleWorld w;
    w.rt().stage().dispatchEvent(events::Deactivate);
    w.rt().advanceTime(58);
    w.rt().stage().dispatchEvent(events::Activate);
    EXPECT_EQ(w.rt().stage().frameRate(), 30);
    EXPECT_EQ(w.sound().globalVolume(), 1);
    // The timer had 1 s left when the app came back. Waiting 120 s shows that it was really
    // stopped, not just delayed or started over.
    w.rt().advanceTime(120);
    EXPECT_FALSE(w.app().quitRequested());
    ASSERT_TRUE(w.root->exitTimer());
    EXPECT_FALSE(w.root->exitTimer()->running());
    EXPECT_EQ(w.root->exitTimer()->currentCount(), 0);
}

// The second timer must replace the first. If both ran, activation could stop only the one the
// root still holds, and the other would end an app in use.
TEST(MainClass, ASecondDeactivationLeavesOnlyOneQuitTimerForActivationToStop) {
    TitleWorld w;
    w.rt().stage().dispatchEvent(events::Deactivate);
    w.rt().advanceTime(30);
    w.rt().stage().dispatchEvent(events::Deactivate);
    // The first timer would have fired at 59 s; the second, started at 30 s, is due at 89 s. At 70
    // s the app must therefore still be running.
    w.rt().advanceTime(40);  // 70 s after the first: only the second timer counts
    EXPECT_FALSE(w.app().quitRequested());
    w.rt().stage().dispatchEvent(events::Activate);
    // This runs the clock to 190 s, well past the 89 s at which the second timer was due.
    w.rt().advanceTime(120);
    EXPECT_FALSE(w.app().quitRequested());
}

// On frame 1 the root does not answer these events yet: the rate stays at 30 and no timer exists.
// The 70 s wait is longer than the 59 s limit, so a timer started unnoticed would show.
TEST(MainClass, ActivationAndDeactivationBeforeFrameTwoDoNothing) {
    World w;
    w.addRootArt();
    auto root = std::dynamic_pointer_cast<MainClass>(w.start());
    w.rt().stage().dispatchEvent(events::Deactivate);
    EXPECT_EQ(w.rt().stage().frameRate(), 30);
    EXPECT_FALSE(root->exitTimer());
    w.rt().advanceTime(70);
    EXPECT_FALSE(w.app().quitRequested());
}

TEST(MainClass, PlayButtonLeadsToTheHubWithTheButtonSound) {
    TitleWorld w;
    w.click(*w.find("titlescreen/play_button"));
    EXPECT_EQ(w.root->currentLabel(), "LS");
    EXPECT_EQ(w.playsOf("ButtonSound").size(), 1u);
}

// The loading clip drives the root: its frame 2 asks for the advert and its frame 44 leaves for
// the hub, even when no advert can be shown.
TEST(MainClass, LoadingAsksForAnInterstitialAtFrame2AndReturnsToTheHubAtFrame44) {
    TitleWorld w;  // no advertising service: the loading screen goes on regardless
    w.root->gotoAndStop("loading");
    auto loading = w.findClip("loading_mc");
    // The limits on the tick count make a stuck clip fail the checks below instead of hanging the
    // test.
    ASSERT_TRUE(loading);
    while (loading->currentFrame() < 2 && w.rt().ticks() < 10) w.frame();
    EXPECT_EQ(loading->currentFrame(), 2);
    EXPECT_TRUE(w.traced("Interstitials not supported"));
    while (w.root->currentFrame() == 3 && w.rt().ticks() < 200) w.frame();
    EXPECT_EQ(w.root->currentLabel(), "LS");
    // The pointer taken earlier keeps the clip alive after the root has left the loading screen,
    // so its last frame can still be read.
    EXPECT_EQ(loading->currentFrame(), 44);
}

TEST(MainClass, PlaceholderCardLeavesThroughLoadingWithTheButtonSound) {
    TitleWorld w;
    w.root->gotoAndStop(7);
    w.frame();
    w.click(*w.find("card_7/back"));
    EXPECT_EQ(w.root->currentLabel(), "loading");
    EXPECT_EQ(w.playsOf("ButtonSound").size(), 1u);
    // At 30 frames a second this is 45 ticks, enough for the loading clip to reach its frame 44.
    w.seconds(1.5);
    EXPECT_EQ(w.root->currentLabel(), "LS");
}

TEST(MainClass, SettingsButtonsOpenAndCloseThePanelAndExitOpensTheQuitPanel) {
    TitleWorld w;
    w.root->gotoAndStop("LS");
    w.frame();
    auto settings = w.find("settingsScreen");
    auto quit = w.find("mcExitAnim");
    w.click(*w.find("levelSelect/settings_btn"));
    EXPECT_TRUE(settings->visible());
    w.click(*w.find("settingsScreen/done_btn"));
    EXPECT_FALSE(settings->visible());
    w.click(*w.find("levelSelect/settings_btn"));
    w.click(*w.find("settingsScreen/exit_btn"));
    EXPECT_FALSE(settings->visible());
    EXPECT_TRUE(quit->visible());
    // Four taps have sounded so far: settings, done, settings again and exit.
    EXPECT_EQ(w.playsOf("ButtonSound").size(), 4u);
    w.click(*w.find("mcExitAnim/no"));
    EXPECT_FALSE(quit->visible());
    EXPECT_FALSE(w.app().quitRequested());
    EXPECT_EQ(w.playsOf("ButtonSound").size(), 4u);  // the quit panel makes no sound
    // The tap on "no" closed the panel, so it is shown by hand before "yes" is tried.
    quit->setVisible(true);
    w.click(*w.find("mcExitAnim/yes"));
    EXPECT_TRUE(w.app().quitRequested());
    EXPECT_EQ(w.app().exitStatus(), 0);
}

// The root's target is counted from the hub's frame 6, so level 3 means frame 6 + 3 = 9. The level
// is read from Data::levelToGo, and unlockReady is set again on the way.
TEST(MainClass, UnlockAnimationRestsThenAtFrame42MovesTheRootByTheLevelToGo) {
    TitleWorld w;
    w.root->gotoAndStop("LS");
    w.frame();
    auto unlock = w.findClip("levelSelect/unlockAnim_3");
    ASSERT_TRUE(unlock);
    w.frames(5);
    EXPECT_EQ(unlock->currentFrame(), 1);
    Data::unlockReady = false;
    Data::levelToGo = 3;
    // The clip rests on frame 1, so it has to be played from a later frame to get going.
    unlock->gotoAndPlay(3);
    while (w.root->currentFrame() == 6 && w.rt().ticks() < 200) w.frame();
    EXPECT_TRUE(Data::unlockReady);
    EXPECT_EQ(w.root->currentFrame(), 9);
}

}  // namespace
}  // namespace pv::test
