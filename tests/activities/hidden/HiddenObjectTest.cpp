// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The hidden-object game on the shipped art: the garden and avatar from the stored choices,
// the tutorial, finding (once per thing, flights side by side, the bucket at each arrival),
// the end shown during the last flight, "next" to the finishing card and its way home, and
// nothing of the game acting after it has been left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/hidden/HiddenObject.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "kit/Data.h"
#include "kit/IdleHint.h"
#include "shell/ShellFixture.h"
#include "support/HintHandAt.h"

namespace pv::test {
namespace {

using activities::hidden::HiddenObject;

constexpr int HiddenFrame = 14;
constexpr int Things = HiddenObject::ShippedThings;
constexpr int FlightTicks = 15;  // 0.5 s

WorldOptions shippedSounds() {
    WorldOptions o;
    o.soundArtDir = POSY_ART_DIR;
    return o;
}

// The app on the shipped art, sent to the hidden-object game (after the shell's start-up on
// the title, so that any stored choices are set before the game is built).
struct HiddenWorld : World {
    HiddenWorld() : World(shippedSounds()) {
        std::string error;
        EXPECT_TRUE(loadShippedArt(&error)) << error;
        root = start();
        root->gotoAndStop(2);
    }
    void enter() {
        root->gotoAndStop(HiddenFrame);
        frame();
    }
    std::shared_ptr<HiddenObject> game() { return std::dynamic_pointer_cast<HiddenObject>(find("hidden_mc/game")); }
    DisplayObjectPtr part(const std::string& path) { return find("hidden_mc/game/" + path); }
    ClipPtr clip(const std::string& path) { return std::dynamic_pointer_cast<Clip>(part(path)); }
    int bucket() { return clip("bucket_mc")->currentFrame(); }
    void tap(const std::string& path) {
        auto obj = part(path);
        ASSERT_TRUE(obj) << path;
        click(*obj);
    }
    void closeTutorial() { tap("tut/next"); }
    static std::string thing(int n) { return "obj_" + std::to_string(n); }

    ClipPtr root;
};

TEST(HiddenObject, SetUpWaitsBehindTheTutorialWithEverythingAtRest) {
    HiddenWorld w;
    w.enter();
    auto game = w.game();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->totalItems(), Things);
    EXPECT_TRUE(w.part("tut")->visible());
    EXPECT_TRUE(w.part("girl")->visible());
    for (const char* hidden : {"end", "next"}) EXPECT_FALSE(w.part(hidden)->visible()) << hidden;
    EXPECT_EQ(w.bucket(), 1);
    EXPECT_EQ(w.clip("stars")->currentFrame(), 1);
    EXPECT_FALSE(w.clip("stars")->isPlaying());
    for (int n = 1; n <= Things; ++n) {
        EXPECT_TRUE(w.part(w.thing(n))->visible()) << n;
        EXPECT_EQ(w.clip(w.thing(n))->currentFrame(), 1) << n;
        EXPECT_FALSE(w.part("sign_" + std::to_string(n))->visible()) << n;
    }
}

// The garden shows decoArray's entries 1 to 8 ("extra_2" with "holder_2"); a stored list
// shorter than the garden shows the first variant for the entries it lacks.
TEST(HiddenObject, TheGardenShowsTheStoredChoices) {
    struct Case {
        const char* what;
        std::vector<int> stored;  // entry 0 is the placeholder
        std::vector<int> shown;   // holder_1 ... holder_8
    };
    const std::vector<Case> cases = {
        {"nothing stored", {}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"a decorated garden", {0, 3, 5, 2, 4, 1, 2, 3, 5}, {3, 5, 2, 4, 1, 2, 3, 5}},
        {"an older, shorter list", {0, 2, 4, 3}, {2, 4, 3, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        HiddenWorld w;
        if (!c.stored.empty()) Data::decoArray = c.stored;
        w.enter();
        for (int n = 1; n <= HiddenObject::GardenChoices; ++n) {
            EXPECT_EQ(w.clip("holder_" + std::to_string(n))->currentFrame(), c.shown[n - 1]) << c.what << ", " << n;
        }
        EXPECT_EQ(w.clip("extra_2")->currentFrame(), c.shown[1]) << c.what;
    }
}

TEST(HiddenObject, TheAvatarWearsTheStoredOutfit) {
    HiddenWorld w;
    Data::dressupArray = {0, 2, 3, 4, 2, 3, 2};
    Data::dress = false;
    w.enter();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(w.clip("girl/holder_" + std::to_string(n))->currentFrame(), Data::entry(Data::Table::Dressup, n)) << n;
    }
    EXPECT_TRUE(w.part("girl/holder_4")->visible());
    EXPECT_TRUE(w.part("girl/holder_5")->visible());
    EXPECT_FALSE(w.part("girl/holder_6")->visible());
}

TEST(HiddenObject, TheTutorialsNextHidesItAndTheAvatar) {
    HiddenWorld w;
    w.enter();
    w.closeTutorial();
    EXPECT_FALSE(w.part("tut")->visible());
    EXPECT_FALSE(w.part("girl")->visible());
    EXPECT_FALSE(w.part("next")->visible());
}

// The idle hint: the hand taps at the tutorial's "next", then at a thing still hidden; a tap
// where it points (it takes no press) finds that thing, and the next hint goes elsewhere.
TEST(HiddenObject, AfterTheIdleTimeTheHandTapsAtTheNextMoveAndATapThereDoesIt) {
    HiddenWorld w;
    w.enter();
    HintHand& hand = w.game()->idleHint().hand();
    w.seconds(IdleHint::IdleSeconds - 0.5);
    EXPECT_FALSE(hand.shown());
    w.seconds(1);
    ASSERT_TRUE(hand.shown());
    auto tapWhereItPoints = [&] {
        Point p = handOnStage(hand, *w.game());
        w.down(p.x, p.y);
        w.up(p.x, p.y);
    };
    tapWhereItPoints();
    EXPECT_FALSE(w.part("tut")->visible());
    EXPECT_FALSE(hand.shown());
    std::vector<Point> pointedAt;
    for (int found = 1; found <= 2; ++found) {
        w.seconds(IdleHint::IdleSeconds + 0.1);
        ASSERT_TRUE(hand.shown());
        pointedAt.push_back({hand.hand()->x(), hand.hand()->y()});
        tapWhereItPoints();
        EXPECT_EQ(w.game()->totalItems(), Things - found);
    }
    EXPECT_NE(pointedAt[0].x, pointedAt[1].x);
}

TEST(HiddenObject, TheTutorialKeepsTheThingsFromBeingFound) {
    HiddenWorld w;
    w.enter();
    w.tap(w.thing(9));  // under the panel (thing 6 lies under its "next", which a tap there presses)
    w.seconds(1);
    EXPECT_TRUE(w.part("tut")->visible());
    EXPECT_EQ(w.game()->totalItems(), Things);
    EXPECT_TRUE(w.part(w.thing(9))->visible());
    EXPECT_EQ(w.bucket(), 1);
}

// A find: the stars burst at the thing's x - 50, y - 50; it flies to its marker in 0.5 s,
// eased out; on arrival it disappears and the bucket fills one frame.
TEST(HiddenObject, AFoundThingFliesToItsMarkerAndFillsTheBucketOnArrival) {
    HiddenWorld w;
    w.enter();
    w.closeTutorial();
    auto thing = w.part(w.thing(6));
    auto sign = w.part("sign_6");
    const double x0 = thing->x(), y0 = thing->y();
    w.tap(w.thing(6));
    auto stars = w.clip("stars");
    EXPECT_DOUBLE_EQ(stars->x(), x0 - 50);
    EXPECT_DOUBLE_EQ(stars->y(), y0 - 50);
    EXPECT_TRUE(stars->isPlaying());
    EXPECT_EQ(w.game()->totalItems(), Things - 1);

    w.frames(6);  // about half-way: an ease-out has covered more than half the way
    double covered = (thing->x() - x0) / (sign->x() - x0);
    EXPECT_GT(covered, 0.55);
    EXPECT_LT(covered, 0.95);
    EXPECT_TRUE(thing->visible());
    EXPECT_EQ(w.bucket(), 1);

    int ticks = 6;
    while (thing->visible() && ticks < 60) {
        w.frame();
        ++ticks;
    }
    EXPECT_NEAR(ticks, FlightTicks, 1);
    EXPECT_DOUBLE_EQ(thing->x(), sign->x());
    EXPECT_DOUBLE_EQ(thing->y(), sign->y());
    EXPECT_EQ(w.bucket(), 2);
    w.seconds(1);
    EXPECT_FALSE(stars->isPlaying());
}

TEST(HiddenObject, AThingTappedAgainCountsOnce) {
    HiddenWorld w;
    w.enter();
    w.closeTutorial();
    auto thing = w.part(w.thing(3));
    w.tap(w.thing(3));
    w.click(*thing);  // during its flight: the tap passes through it
    Event again(events::Click, true);
    thing->dispatch(again);  // and a click that reaches it finds no handler left
    w.seconds(1);
    thing->setVisible(true);  // even shown again where it landed, it is found
    w.click(*thing);
    thing->dispatch(again);
    w.seconds(1);
    EXPECT_EQ(w.game()->totalItems(), Things - 1);
    EXPECT_EQ(w.bucket(), 2);
}

// Two finds in quick succession fly side by side; the bucket fills at each arrival, and the
// first one in flight does not stand in the way of a tap on what lies beneath it.
TEST(HiddenObject, TwoFlightsAtOnceFillTheBucketOnceEachAtTheirArrivals) {
    HiddenWorld w;
    w.enter();
    w.closeTutorial();
    auto first = w.part(w.thing(14));
    auto second = w.part(w.thing(9));
    w.tap(w.thing(14));
    w.frames(3);
    Rect at = first->boundsInStage();
    EXPECT_NE(w.rt().stage().hitObject(at.x + at.width / 2, at.y + at.height / 2), first);
    w.tap(w.thing(9));
    EXPECT_EQ(w.game()->totalItems(), Things - 2);
    std::vector<int> bucketWhenFirstLands, bucketWhenSecondLands;
    for (int i = 0; i < 30; ++i) {
        bool firstFlying = first->visible(), secondFlying = second->visible();
        w.frame();
        if (firstFlying && !first->visible()) bucketWhenFirstLands.push_back(w.bucket());
        if (secondFlying && !second->visible()) bucketWhenSecondLands.push_back(w.bucket());
        if (i == 8) {
            EXPECT_TRUE(first->visible() && second->visible()) << "both in flight";
        }
    }
    EXPECT_EQ(bucketWhenFirstLands, std::vector<int>{2});
    EXPECT_EQ(bucketWhenSecondLands, std::vector<int>{3});
    EXPECT_EQ(w.bucket(), 3);
}

// The last find shows the end, the avatar and "next" at once, while it still flies; the
// bucket reaches its last frame half a second later.
TEST(HiddenObject, TheLastFindShowsTheEndBeforeItsFlightEnds) {
    HiddenWorld w;
    w.enter();
    w.closeTutorial();
    for (int n = 1; n < Things; ++n) w.tap(w.thing(n));
    w.seconds(1);
    EXPECT_EQ(w.bucket(), Things);
    EXPECT_FALSE(w.part("end")->visible());

    w.tap(w.thing(Things));
    EXPECT_EQ(w.game()->totalItems(), 0);
    for (const char* shown : {"end", "girl", "next"}) EXPECT_TRUE(w.part(shown)->visible()) << shown;
    EXPECT_TRUE(w.part(w.thing(Things))->visible());  // still flying
    EXPECT_EQ(w.bucket(), Things);
    w.seconds(0.5);
    EXPECT_EQ(w.bucket(), Things + 1);
    EXPECT_EQ(w.clip("bucket_mc")->currentFrame(), w.clip("bucket_mc")->totalFrames());
}

// "next" moves the holder on to the finishing card, even with the last flight under way:
// the game is gone, and its flight ends with it. The card's "home" goes to the hub.
TEST(HiddenObject, NextLeadsToTheFinishingCardWhoseHomeGoesToTheHub) {
    HiddenWorld w;
    w.enter();
    w.closeTutorial();
    for (int n = 1; n <= Things; ++n) w.tap(w.thing(n));
    w.tap("next");
    auto holder = w.findClip("hidden_mc");
    EXPECT_EQ(holder->currentFrame(), 2);
    EXPECT_FALSE(w.find("hidden_mc/game"));
    w.seconds(1);  // the flights that were under way fall due after the game has gone
    EXPECT_EQ(holder->currentFrame(), 2);
    auto home = w.find("hidden_mc/card/home");
    ASSERT_TRUE(home);
    w.click(*home);
    EXPECT_EQ(w.root->currentLabel(), "LS");
    EXPECT_EQ(w.playsOf("ButtonSound").size(), 1u);
}

// The way out of every game: "back" opens the leave-game panel in the tutorial and during the
// search, its "yes" leaves through the loading screen; with the end up, "back" leads home at
// once.
TEST(HiddenObject, BackLeavesFromTheTutorialTheSearchAndTheEnd) {
    enum class When { Tutorial, Search, End };
    for (When when : {When::Tutorial, When::Search, When::End}) {
        SCOPED_TRACE(static_cast<int>(when));
        HiddenWorld w;
        w.enter();
        if (when != When::Tutorial) w.closeTutorial();
        if (when == When::Search) w.tap(w.thing(3));
        if (when == When::End) {
            for (int n = 1; n <= Things; ++n) w.tap(w.thing(n));
        }
        auto panel = w.part("back_pannel");
        ASSERT_TRUE(panel);
        w.tap("back");
        if (when == When::End) {
            EXPECT_FALSE(panel->visible());
        } else {
            EXPECT_TRUE(panel->visible());
            w.frames(12);
            w.tap("back_pannel/yes");
        }
        EXPECT_EQ(w.root->currentLabel(), "loading");
        EXPECT_FALSE(w.find("hidden_mc"));
        w.seconds(2);
        EXPECT_EQ(w.root->currentLabel(), "LS");
    }
}

}  // namespace
}  // namespace pv::test
