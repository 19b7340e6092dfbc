// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The decoration screen on the shipped art: the eggs as stored, the hint, the items, the
// avatar, choosing an egg, finishing to the hub and the title card.
#include <gtest/gtest.h>

#include "EggsWorld.h"
#include "activities/eggs/EggResults.h"
#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Stage.h"
#include "kit/Data.h"
#include "kit/IdleHint.h"
#include "support/LeavePanel.h"

namespace pv::test {
namespace {

// Without stored data an egg counts as bare when its p clip stands on frame 12 and its n container
// has no children. Each item holder is compared with its own totalFrames, so the check holds for
// holders of different lengths.
TEST(DecorationScreen, TheTitleCardLeadsToFiveEggsWithNoPatternAndNoPicture) {
    EggsWorld w;
    EXPECT_EQ(w.holder()->currentLabel(), "TS");
    w.tap("easter_mc/start");
    ASSERT_EQ(w.holder()->currentLabel(), "eggs");
    ASSERT_TRUE(w.deco());
    for (int n = 1; n <= 5; ++n) {
        std::string egg = "easter_mc/deco/egg_" + std::to_string(n);
        EXPECT_EQ(w.findClip(egg + "/p")->currentFrame(), 12) << n;
        EXPECT_EQ(std::dynamic_pointer_cast<Container>(w.find(egg + "/n"))->numChildren(), 0u) << n;
    }
    EXPECT_FALSE(w.find("easter_mc/deco/tia")->visible());
    for (const char* item : {"a_holder", "b_holder", "c_holder"}) {
        auto clip = w.findClip(std::string("easter_mc/deco/") + item);
        EXPECT_EQ(clip->currentFrame(), clip->totalFrames()) << item;
    }
}

// The tap hint points at the next plain egg (at "nextButton" once all are done): at once on a
// first visit, after the idle time without a touch on every visit; the whole hand on the stage.
TEST(DecorationScreen, TheTapHintPointsAtTheNextPlainEggAtOnceOnAFirstVisitAndAfterIdling) {
    struct Case {
        bool showAnim;
        int decorated;  // eggs 1 to this one carry a pattern
        const char* pointsAt;
        Point offset;  // from what it points at
    };
    // The art puts the hand 30 right of and 40 below an egg; "Done!" it taps in the middle.
    for (const Case& c : {Case{true, 0, "egg_1", {30, 40}}, Case{true, 1, "egg_2", {30, 40}},
                          Case{false, 2, "egg_3", {30, 40}}, Case{false, 5, "nextButton", {0, 0}}}) {
        EggsWorld w;
        Data::eggs.showAnim = c.showAnim;
        for (int n = 1; n <= c.decorated; ++n) Data::eggs.patArray[std::size_t(n)] = 3;
        w.to("eggs");
        auto hint = w.findClip("easter_mc/deco/tapAn");
        EXPECT_EQ(hint->visible(), c.showAnim) << c.pointsAt;
        EXPECT_FALSE(hint->mouseEnabled());
        if (!c.showAnim) {
            EXPECT_EQ(hint->currentFrame(), 1);
            EXPECT_FALSE(hint->isPlaying());
            w.seconds(IdleHint::IdleSeconds - 0.5);
            EXPECT_FALSE(hint->visible()) << c.pointsAt;
            w.seconds(1);
            EXPECT_TRUE(hint->visible()) << c.pointsAt;
            EXPECT_TRUE(hint->isPlaying());
        }
        auto target = w.find(std::string("easter_mc/deco/") + c.pointsAt);
        EXPECT_DOUBLE_EQ(hint->x(), target->x() + c.offset.x) << c.pointsAt;
        EXPECT_DOUBLE_EQ(hint->y(), target->y() + c.offset.y) << c.pointsAt;
        const Rect hand = hint->boundsInStage();
        EXPECT_LE(hand.y + hand.height, Stage::Height) << c.pointsAt;
    }
}

TEST(DecorationScreen, StoredEggsShowTheirPatternAndTheirPictureAtAFifthOfItsPlaceAndTwoFifthsOfItsSize) {
    EggsWorld w;
    auto picture = std::make_shared<BitmapData>(800, 600, true, 0x00000000);
    Data::eggs.patArray[3] = 7;
    Data::eggs.bitmapToTransfer3 = picture;
    w.to("eggs");
    auto n3 = std::dynamic_pointer_cast<Container>(w.find("easter_mc/deco/egg_3/n"));
    ASSERT_EQ(n3->numChildren(), 1u);
    auto shown = std::dynamic_pointer_cast<Bitmap>(n3->childAt(0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bitmapData(), picture);
    EXPECT_TRUE(shown->smoothing());
    EXPECT_DOUBLE_EQ(shown->scaleX(), 0.4);
    EXPECT_DOUBLE_EQ(shown->scaleY(), 0.4);
    EXPECT_DOUBLE_EQ(shown->x(), -160);
    EXPECT_DOUBLE_EQ(shown->y(), -90);
    EXPECT_EQ(w.findClip("easter_mc/deco/egg_3/p")->currentFrame(), 7);
    for (int other : {1, 2, 4, 5}) {
        std::string egg = "easter_mc/deco/egg_" + std::to_string(other);
        EXPECT_EQ(w.findClip(egg + "/p")->currentFrame(), 12) << other;
        EXPECT_EQ(std::dynamic_pointer_cast<Container>(w.find(egg + "/n"))->numChildren(), 0u) << other;
    }
}

TEST(DecorationScreen, ItemButtonsStepTheirItemFromTheLastFrameToTheFirst) {
    EggsWorld w;
    w.to("eggs");
    auto item = w.findClip("easter_mc/deco/b_holder");
    const int last = item->totalFrames();
    // With a single frame the second tap could not reach frame 2, so the test stops here instead
    // of failing misleadingly later.
    ASSERT_GE(last, 2);
    w.tap("easter_mc/deco/b_button");
    EXPECT_EQ(item->currentFrame(), 1);
    w.tap("easter_mc/deco/b_button");
    EXPECT_EQ(item->currentFrame(), 2);
    // The a item must still be on its last frame, which shows that a button steps its own holder
    // and leaves the others alone.
    EXPECT_EQ(w.findClip("easter_mc/deco/a_holder")->currentFrame(), w.findClip("easter_mc/deco/a_holder")->totalFrames());
}

TEST(DecorationScreen, TheAvatarWearsTheStoredOutfit) {
    EggsWorld w;
    // The outfit is stored before the screen opens. With dress false, holder_6 is hidden and
    // holder_4 shown in its place.
    Data::dressupArray[1] = 2;
    Data::dress = false;
    w.to("eggs");
    EXPECT_EQ(w.findClip("easter_mc/deco/girl/holder_1")->currentFrame(), 2);
    EXPECT_FALSE(w.find("easter_mc/deco/girl/holder_6")->visible());
    EXPECT_TRUE(w.find("easter_mc/deco/girl/holder_4")->visible());
}

TEST(DecorationScreen, ChoosingAnEggOpensTheDrawingScreenOnItsShape) {
    for (int n : {2, 5}) {
        EggsWorld w;
        w.to("eggs");
        w.tap("easter_mc/deco/egg_" + std::to_string(n));
        EXPECT_EQ(Data::eggs.nailType, n);
        EXPECT_EQ(Data::eggs.selectedNail, n);
        ASSERT_EQ(w.holder()->currentLabel(), "egg");
        for (const char* shape : {"nailsMc", "maskMc_", "compare_mc/mc"})
            EXPECT_EQ(w.findClip(std::string("easter_mc/draw/") + shape)->currentFrame(), n) << shape;
    }
}

TEST(DecorationScreen, TwoTapsOnNextPlayTheFanfareTwiceAndOnlyTheFirstReturnActs) {
    EggsWorld w;
    w.to("eggs");
    w.tap("easter_mc/deco/nextButton");
    // The gap keeps the two returns apart in time, leaving a moment when the first has acted and
    // the second is still pending.
    w.frames(10);
    w.tap("easter_mc/deco/nextButton");
    EXPECT_EQ(w.playsOf("Bell").size(), 2u);
    EXPECT_GT(w.findClip("rewardAnim")->currentFrame(), 1);
    w.seconds(1.2);
    ASSERT_EQ(w.root->currentLabel(), "LS");
    // Off to a game before the second return would fall due: it must not bring the hub back.
    w.root->gotoAndStop(7);
    // This wait runs past the second return's due time, so staying on frame 7 proves that it did
    // nothing.
    w.seconds(1.0);
    EXPECT_EQ(w.root->currentFrame(), 7);
}

TEST(DecorationScreen, ReplayGoesBackToTheTitleCard) {
    EggsWorld w;
    w.to("eggs");
    w.tap("easter_mc/deco/replay");
    EXPECT_EQ(w.holder()->currentLabel(), "TS");
    // Leaving the "eggs" label also takes the screen off the display list, so the lookup finds
    // nothing.
    EXPECT_FALSE(w.deco());
}

// The way out of every game: "back" opens the leave-game panel, "no" closes it, "yes" leaves
// through the loading screen to the hub with the decorated eggs kept.
TEST(DecorationScreen, BackAsksAndYesLeavesForTheHubKeepingTheEggs) {
    EggsWorld w;
    activities::eggs::EggResults::setPattern(2, 3);
    w.to("eggs");
    ASSERT_NO_FATAL_FAILURE(
        leaveThroughTheBackPanel(w, "easter_mc/deco", [&] { EXPECT_EQ(w.holder()->currentLabel(), "eggs"); }));
    EXPECT_EQ(activities::eggs::EggResults::pattern(2), 3);
}

}  // namespace
}  // namespace pv::test
