// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The laundry on the shipped art: each step enables only the next, wrong drops fly back, the
// washes last 30 ticks unless skipped through the advert, the lines take their garments and
// pegs, and nothing acts once the laundry is left.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/laundry/LaundryWorld.h"
#include "host/AdSimulator.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "kit/IdleHint.h"
#include "kit/Sounds.h"

namespace pv::test {
namespace {

using activities::laundry::Wash;

struct Miss {
    const char* item;
    const char* place;
};

// A garment let go anywhere but on its own basket flies back to where it lay, in its stacking
// place, and nothing is counted.
TEST(LaundrySorting, AGarmentOffItsOwnBasketFliesBack) {
    for (Miss miss : {Miss{"white_1", "dropzone_1"}, Miss{"color_2", "dropzone_2"}, Miss{"color_3", "zone"},
                      Miss{"white_4", "detergent_1"}}) {
        SCOPED_TRACE(std::string(miss.item) + " on " + miss.place);
        LaundryWorld world;
        DisplayObject& item = world.at(miss.item);
        const double x = item.x(), y = item.y();
        const int index = world.wash().childIndex(&item);
        world.dropOn(miss.item, miss.place);
        EXPECT_FALSE(world.wash().noActiveTween);
        world.frames(LaundryWorld::FlightFrames);
        EXPECT_TRUE(item.visible());
        EXPECT_DOUBLE_EQ(item.x(), x);
        EXPECT_DOUBLE_EQ(item.y(), y);
        EXPECT_EQ(world.wash().childIndex(&item), index);
        EXPECT_TRUE(world.wash().noActiveTween);
        EXPECT_EQ(world.wash().whiteCount + world.wash().colorCount, 0);
        EXPECT_TRUE(world.wash().hint->visible());
        EXPECT_EQ(world.playCount("ClothSound"), 0);
    }
}

// A tap on a garment picks it up (it grows a little and stays up); a tap on its own pile puts it
// there as a drop does, and a tap on the other pile flies it back as a wrong drop does.
TEST(LaundrySorting, ATapOnAGarmentAndThenATapOnAPileDoAsADragDoes) {
    struct Case {
        const char* item;
        const char* place;
        bool sorted;
    };
    for (Case c : {Case{"color_1", "dropzone_1", true}, Case{"white_2", "dropzone_2", true},
                   Case{"white_3", "dropzone_1", false}, Case{"color_4", "dropzone_2", false}}) {
        SCOPED_TRACE(std::string(c.item) + " on " + c.place);
        LaundryWorld world;
        auto tapAt = [&world](Point p) {
            world.down(p.x, p.y);
            world.up(p.x, p.y);
        };
        DisplayObject& item = world.at(c.item);
        const double x = item.x(), y = item.y(), scale = item.scaleX();
        Rect b = item.boundsInStage();
        tapAt({b.x + b.width / 2, b.y + b.height / 2});
        EXPECT_TRUE(item.visible()) << "picked up, not dropped by the tap's release";
        EXPECT_GT(item.scaleX(), scale);
        world.frames(LaundryWorld::FlightFrames);
        EXPECT_DOUBLE_EQ(item.x(), x) << "it waits where it was tapped";
        EXPECT_DOUBLE_EQ(item.y(), y);
        DisplayObject& place = world.at(c.place);
        tapAt(place.parent()->localToGlobal({place.x(), place.y()}));
        EXPECT_DOUBLE_EQ(item.scaleX(), scale);
        world.frames(LaundryWorld::FlightFrames);
        EXPECT_EQ(world.wash().whiteCount + world.wash().colorCount, c.sorted ? 1 : 0);
        EXPECT_EQ(world.playCount("ClothSound"), c.sorted ? 1 : 0);
        EXPECT_EQ(item.visible(), !c.sorted);
        if (!c.sorted) {
            EXPECT_DOUBLE_EQ(item.x(), x);
            EXPECT_DOUBLE_EQ(item.y(), y);
        }
        EXPECT_TRUE(world.wash().noActiveTween);
        EXPECT_TRUE(world.wash().hint->visible());
    }
}

TEST(LaundrySorting, EndsOnlyWithSixOfEachInTheirPiles) {
    LaundryWorld world;
    for (int n = 1; n <= 6; ++n) world.dropOn("color_" + std::to_string(n), "dropzone_1");
    for (int n = 1; n <= 5; ++n) world.dropOn("white_" + std::to_string(n), "dropzone_2");
    EXPECT_EQ(world.wash().colorCount, 6);
    EXPECT_EQ(world.wash().whiteCount, 5);
    EXPECT_TRUE(world.at("pile_1/item_6").visible());
    EXPECT_FALSE(world.at("pile_2/item_6").visible());
    EXPECT_FALSE(world.at("color_6").visible());
    EXPECT_EQ(world.wash().hint->currentFrame(), 1);
    world.tap("door");
    EXPECT_EQ(world.clipAt("door").currentFrame(), 1) << "the door opens only once all are sorted";
    world.dropOn("white_6", "dropzone_2");
    EXPECT_EQ(world.wash().hint->currentFrame(), 2);
    EXPECT_EQ(world.playCount("ClothSound"), 12);
    world.tap("door");
    EXPECT_EQ(world.clipAt("door").currentFrame(), 2);
}

// Each step enables only the next: things pressed out of turn do nothing.
TEST(LaundryWash, StepsOutOfTurnDoNothing) {
    LaundryWorld world;
    world.sortAll();
    world.tap("tray");
    world.tap("button");
    world.dropOn("detergent_3", "trayzone");
    world.dropOn("drag_1", "zone");
    world.frames(LaundryWorld::FlightFrames);
    EXPECT_EQ(world.clipAt("tray").currentFrame(), 1);
    EXPECT_EQ(world.clipAt("door").currentFrame(), 1);
    EXPECT_TRUE(world.at("detergent_3").visible());
    EXPECT_EQ(world.wash().hint->currentFrame(), 2);
    world.tap("door");
    world.dropOn("drag_1", "zone");
    EXPECT_EQ(world.clipAt("door").currentLabel(), "open_1");
    EXPECT_EQ(world.wash().hint->currentFrame(), 4);
}

TEST(LaundryWash, AMissedPileComesBackWithItsBasketShown) {
    LaundryWorld world;
    world.sortAll();
    world.tap("door");
    world.drop("drag_1", 640, 150);
    world.frames(LaundryWorld::FlightFrames);
    EXPECT_TRUE(world.at("pile_1").visible());
    EXPECT_DOUBLE_EQ(world.at("drag_1").alpha(), 0);
    EXPECT_EQ(world.clipAt("door").currentFrame(), 2);
    world.dropOn("drag_1", "zone");
    EXPECT_FALSE(world.at("drag_1").visible());
    EXPECT_FALSE(world.at("pile_1").visible());
}

// A bottle poured into the drawer stays away for the 80 frames of its pouring; only when it is
// back on the shelf is the next bottle (then the drawer) enabled.
TEST(LaundryWash, ABottleIsAwayEightyFramesBeforeTheNextIsEnabled) {
    LaundryWorld world;
    world.sortAll();
    world.tap("door");
    world.dropOn("drag_1", "zone");
    world.tap("door");
    world.tap("tray");
    world.dropOn("detergent_3", "trayzone");
    EXPECT_FALSE(world.at("detergent_3").visible());
    EXPECT_EQ(world.clipAt("tray").currentLabel(), "detergent_3");
    EXPECT_EQ(world.playCount("DetergentSound"), 1);
    world.frames(Wash::PouringTicks - 2);
    EXPECT_FALSE(world.at("detergent_3").visible());
    world.dropOn("detergent_1", "trayzone");  // four frames: the 80th passes during it
    EXPECT_TRUE(world.at("detergent_1").visible()) << "not yet enabled";
    EXPECT_EQ(world.playCount("DetergentSound"), 1);
    EXPECT_TRUE(world.at("detergent_3").visible());
    EXPECT_EQ(world.wash().hint->currentFrame(), 6);
    world.frames(LaundryWorld::FlightFrames);
    EXPECT_EQ(world.wash().hint->currentFrame(), 7);
    EXPECT_EQ(world.clipAt("detergent_3").currentFrame(), 1);
    world.dropOn("detergent_3", "trayzone");
    EXPECT_TRUE(world.at("detergent_3").visible()) << "a poured bottle is done with";
    world.dropOn("detergent_2", "trayzone");
    EXPECT_TRUE(world.at("detergent_2").visible()) << "the whites' soap waits for the whites";
    world.dropOn("detergent_1", "trayzone");
    EXPECT_FALSE(world.at("detergent_1").visible());
    world.frames(Wash::PouringTicks + LaundryWorld::FlightFrames);
    EXPECT_EQ(world.wash().hint->currentFrame(), 8);
    world.tap("tray");
    EXPECT_EQ(world.clipAt("tray").currentFrame(), 1);
}

TEST(LaundryWash, AMissedBottleFliesBackAtOnceAndStaysEnabled) {
    LaundryWorld world;
    world.sortAll();
    world.tap("door");
    world.dropOn("drag_1", "zone");
    world.tap("door");
    world.tap("tray");
    world.drop("detergent_3", 900, 600);
    EXPECT_TRUE(world.at("detergent_3").visible());
    world.frames(LaundryWorld::FlightFrames);
    EXPECT_EQ(world.wash().hint->currentFrame(), 6);
    EXPECT_EQ(world.clipAt("detergent_3").currentFrame(), 1);
    EXPECT_EQ(world.playCount("DetergentSound"), 0);
    world.dropOn("detergent_3", "trayzone");
    EXPECT_FALSE(world.at("detergent_3").visible());
}

TEST(LaundryWash, ASecondStartPressChangesNothing) {
    LaundryWorld world;
    world.sortAll();
    world.loadAndStart();
    EXPECT_EQ(world.wash().hint->currentFrame(), 10);
    ASSERT_TRUE(world.wash().washTimer->running());
    world.frames(20);
    const int ticks = world.wash().washTimer->currentCount();
    world.tap("button");
    world.frames(20);
    EXPECT_EQ(world.wash().hint->currentFrame(), 10);
    EXPECT_DOUBLE_EQ(world.at("button").rotation(), Wash::ButtonTurn);
    EXPECT_EQ(world.playCount("WashingSound"), 1);
    EXPECT_EQ(world.wash().washTimer->currentCount(), ticks + 1);
}

// Unskipped, a wash lasts exactly the 30 ticks of its timer; then the hint asks for the door.
TEST(LaundryWash, AWashLastsThirtyTicks) {
    LaundryWorld world;
    world.sortAll();
    world.loadAndStart();
    world.frames(29 * 30);
    EXPECT_EQ(world.wash().hint->currentFrame(), 10);
    EXPECT_FALSE(world.at("clean_1").visible());
    world.frames(31);
    EXPECT_EQ(world.wash().hint->currentFrame(), 11);
    EXPECT_TRUE(world.at("clean_1").visible());
    EXPECT_EQ(world.clipAt("door").currentFrame(), 1);
    EXPECT_FALSE(world.wash().washTimer->running());
    EXPECT_EQ(world.wash().washTimer->currentCount(), 0);
    world.frames(20);
    EXPECT_DOUBLE_EQ(world.at("button").rotation(), 0);
}

struct SkipCase {
    std::optional<AdsMode> ads;
    double secondsBefore;  // how long the network had to load an advert
    int shows;             // interstitials shown by the skip
    bool badge;            // the skip button's "Ad" badge shows
};

// Skipping ends the wash at once whether an advert is shown, none is loaded or there is no
// advertising at all; the washing sound stops and the hint asks for the door. Only with
// adverts off (the family edition) does the button go without its "Ad" badge.
TEST(LaundryWash, SkippingEndsTheWashAtOnceWhateverTheAdvertDoes) {
    for (SkipCase c : {SkipCase{std::nullopt, 0, 0, true}, SkipCase{AdsMode::None, 0, 0, true},
                       SkipCase{AdsMode::Available, 5, 1, true}, SkipCase{AdsMode::Fail, 5, 0, true},
                       SkipCase{AdsMode::Off, 5, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "ads " << (c.ads ? int(*c.ads) : -1) << " after " << c.secondsBefore << " s");
        LaundryWorld world(c.ads);
        world.frames(int(c.secondsBefore * 30));
        world.sortAll();
        world.loadAndStart();
        world.frames(5);
        EXPECT_EQ(world.at("hint_mc/ad/badge").visible(), c.badge);
        world.tap("hint_mc/ad");
        EXPECT_EQ(world.wash().hint->currentFrame(), 11);
        EXPECT_FALSE(world.wash().washTimer->running());
        EXPECT_TRUE(world.at("clean_1").visible());
        EXPECT_EQ(world.clipAt("door").currentFrame(), 1);
        if (auto* ads = dynamic_cast<AdSimulator*>(world.rt().services().ads.get())) {
            EXPECT_EQ(ads->showCount(AdKind::Interstitial), c.shows);
        }
        EXPECT_FALSE(Sounds::panelSC && Sounds::panelSC->playing()) << "the washing sound is stopped";
        world.frames(31 * 30);
        EXPECT_EQ(world.wash().hint->currentFrame(), 11) << "the stopped timer never ends the wash again";
        if (c.shows) world.tapOnStage("adOverlay/close_btn");
        world.tap("door");
        EXPECT_EQ(world.wash().hint->currentFrame(), 12);
    }
}

// After the colours the door is still open: the whites go straight in, and the door is not
// asked for (nor does a tap on it do anything) before they are in.
TEST(LaundryWash, TheWhitesGoInThroughTheDoorLeftOpen) {
    LaundryWorld world;
    world.sortAll();
    world.loadAndStart();
    world.waitForWash();
    world.unload();
    EXPECT_EQ(world.clipAt("pile_1").currentFrame(), 2);
    EXPECT_TRUE(world.at("pile_1").visible());
    EXPECT_EQ(world.wash().washingInstance, 2);
    EXPECT_EQ(world.wash().hint->currentFrame(), 13);
    EXPECT_EQ(world.clipAt("door").currentFrame(), 2);
    world.tap("door");
    EXPECT_EQ(world.clipAt("door").currentFrame(), 2);
    EXPECT_EQ(world.wash().hint->currentFrame(), 13);
    world.dropOn("drag_2", "zone");
    EXPECT_EQ(world.clipAt("door").currentLabel(), "open_2");
    EXPECT_EQ(world.wash().hint->currentFrame(), 14);
}

TEST(LaundryWash, ACleanLoadGoesOnlyToItsOwnBasket) {
    LaundryWorld world;
    world.sortAll();
    world.loadAndStart();
    world.waitForWash();
    world.tap("door");
    world.dropOn("clean_1", "dropzone_2");
    world.frames(LaundryWorld::FlightFrames);
    EXPECT_TRUE(world.at("clean_1").visible());
    EXPECT_EQ(world.wash().hint->currentFrame(), 12);
    world.dropOn("clean_1", "dropzone_1");
    EXPECT_FALSE(world.at("clean_1").visible());
}

TEST(LaundryWash, BothWashesDoneLeadToTheGardenWithTheFanfare) {
    LaundryWorld world(std::nullopt, 3);  // the first garment then hangs where the confetti falls
    world.sortAll();
    world.loadAndStart();
    world.waitForWash();
    world.unload();
    world.loadAndStart();
    world.waitForWash();
    world.unload();
    EXPECT_EQ(world.wash().hint->currentFrame(), 23);
    EXPECT_TRUE(world.at("next").visible());
    EXPECT_GT(world.root().childAs<Clip>("rewardAnim")->currentFrame(), 1) << "the fanfare plays";
    world.tap("next");
    EXPECT_EQ(world.wash().currentFrame(), 2);
    EXPECT_FALSE(world.at("next").visible());
    EXPECT_FALSE(world.at("drag_pin").visible());
    // The fanfare is still on over the garden: its confetti hides no place on the line.
    EXPECT_TRUE(world.root().childAs<Clip>("rewardAnim")->isPlaying());
    world.hangOne();
    EXPECT_EQ(world.wash().clothesPinned, 1);
}

// The hint moves one frame on at each step of both washes, 22 times from "sort" to "next",
// and shows again (with the back button) once each step is done.
TEST(LaundryWash, TheHintMovesOnOncePerStep) {
    LaundryWorld world;
    std::vector<int> seen;
    auto step = [&](const std::function<void()>& act) {
        act();
        seen.push_back(world.wash().hint->currentFrame());
        EXPECT_TRUE(world.wash().hint->visible() && world.at("back_button").visible()) << "after step " << seen.size();
    };
    auto pour = [&](int bottle) {
        world.dropOn("detergent_" + std::to_string(bottle), "trayzone");
        world.frames(Wash::PouringTicks + LaundryWorld::FlightFrames);
    };
    step([&] { world.sortAll(); });
    for (int k : {1, 2}) {
        if (k == 1) step([&] { world.tap("door"); });
        step([&] { world.dropOn("drag_" + std::to_string(k), "zone"); });
        step([&] { world.tap("door"); });
        step([&] { world.tap("tray"); });
        step([&] { pour(3); });
        step([&] { pour(k); });
        step([&] { world.tap("tray"); });
        step([&] { world.tap("button"); });
        step([&] { world.waitForWash(); });
        step([&] { world.tap("door"); });
        step([&] { world.dropOn("clean_" + std::to_string(k), "dropzone_" + std::to_string(k)); });
    }
    std::vector<int> expected;
    for (int f = 2; f <= Wash::HintFrames; ++f) expected.push_back(f);
    EXPECT_EQ(seen, expected);
}

// The first garment of the first line is any of 1-6; the second line always starts with 7,
// whatever order the first line came in.
TEST(LaundryDrying, TheSecondLineStartsWithGarmentSeven) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        LaundryWorld world(std::nullopt, seed);
        world.toDrying();
        std::set<int> hung;
        for (int i = 0; i < 6; ++i) hung.insert(world.hangOne());
        EXPECT_EQ(hung, (std::set<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(world.wash().currentGarment(), 0) << "nothing to hang before the line changes";
        world.frames(30 + 2 * LaundryWorld::FlightFrames);
        EXPECT_EQ(world.clipAt("clothes").currentFrame(), 2);
        EXPECT_DOUBLE_EQ(world.at("clothes").x(), 0);
        EXPECT_FALSE(world.at("clothes/pin_7").visible());
        EXPECT_TRUE(world.at("drag_item").visible());
        EXPECT_FALSE(world.at("drag_pin").visible()) << "no peg before a garment hangs";
        EXPECT_EQ(world.wash().currentGarment(), 7);
        EXPECT_EQ(world.wash().clothesPinnedMax, 5);
    }
}

TEST(LaundryDrying, TheFirstGarmentIsAnyOfTheFirstSix) {
    std::set<int> firsts;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        LaundryWorld world(std::nullopt, seed);
        world.toDrying();
        firsts.insert(world.wash().currentGarment());
    }
    EXPECT_EQ(firsts, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// A peg let go over another garment's marks flies back; each garment takes exactly two pegs,
// then the basket gives the next garment.
TEST(LaundryDrying, EachGarmentTakesTwoPegsOnItsOwnMarks) {
    LaundryWorld world;
    world.toDrying();
    const int first = world.hangOne();
    const int second = world.wash().currentGarment();
    ASSERT_NE(second, 0);
    world.dropOn("drag_item", "clothes/clothing_" + std::to_string(second));
    EXPECT_EQ(world.wash().hint->currentFrame(), 2);
    world.dropOn("drag_pin", "clothes/pin_" + std::to_string(first));
    world.frames(LaundryWorld::FlightFrames);
    EXPECT_EQ(world.clipAt("clothes/pin_" + std::to_string(first)).currentFrame(), 3);
    EXPECT_EQ(world.wash().pinsAdded, 0);
    EXPECT_DOUBLE_EQ(world.at("drag_pin").alpha(), 0);
    Clip& marks = world.clipAt("clothes/pin_" + std::to_string(second));
    world.dropOn("drag_pin", "clothes/pin_" + std::to_string(second));
    EXPECT_EQ(marks.currentFrame(), 2);
    EXPECT_EQ(world.wash().pinsAdded, 1);
    EXPECT_TRUE(world.at("drag_pin").visible());
    world.dropOn("drag_pin", "clothes/pin_" + std::to_string(second));
    EXPECT_EQ(marks.currentFrame(), 3);
    EXPECT_EQ(world.wash().pinsAdded, 0);
    EXPECT_FALSE(world.at("drag_pin").visible());
    EXPECT_TRUE(world.at("drag_item").visible());
    EXPECT_EQ(world.wash().clothesPinned, 2);
    EXPECT_EQ(world.wash().hint->currentFrame(), 1);
    EXPECT_EQ(world.playCount("PinsSound"), 4);
}

TEST(LaundryDrying, AGarmentOffItsPlaceFliesBackUnseen) {
    LaundryWorld world;
    world.toDrying();
    const int n = world.wash().currentGarment();
    const int other = n == 1 ? 2 : 1;
    world.dropOn("drag_item", "clothes/clothing_" + std::to_string(other));
    world.frames(LaundryWorld::FlightFrames);
    EXPECT_EQ(world.clipAt("clothes/clothing_" + std::to_string(other)).currentFrame(), 1);
    EXPECT_DOUBLE_EQ(world.at("drag_item").alpha(), 0);
    EXPECT_FALSE(world.at("drag_pin").visible());
    EXPECT_EQ(world.wash().currentGarment(), n);
    EXPECT_TRUE(world.wash().noActiveTween);
}

TEST(LaundryDrying, BothLinesHungEndWithTheFanfareAndNextLeadsToLoading) {
    LaundryWorld world;
    world.toDrying();
    for (int i = 0; i < 6; ++i) world.hangOne();
    world.frames(30 + 2 * LaundryWorld::FlightFrames);
    std::set<int> second;
    for (int i = 0; i < 5; ++i) second.insert(world.hangOne());
    EXPECT_EQ(second, (std::set<int>{7, 8, 9, 10, 11}));
    EXPECT_FALSE(world.at("next").visible());
    world.frames(31);
    EXPECT_TRUE(world.at("next").visible());
    EXPECT_FALSE(world.wash().hint->visible());
    EXPECT_FALSE(world.at("back_button").visible());
    EXPECT_GT(world.root().childAs<Clip>("rewardAnim")->currentFrame(), 1) << "the fanfare plays";
    // After the idle time the hand taps at "next"; the girl's speech bubble stays away.
    world.seconds(IdleHint::IdleSeconds + 0.2);
    HintHand& hand = world.wash().idleHint().hand();
    ASSERT_TRUE(hand.shown());
    Rect next = world.at("next").getBounds(&world.wash());
    EXPECT_DOUBLE_EQ(hand.hand()->x(), next.x + next.width / 2);
    EXPECT_DOUBLE_EQ(hand.hand()->y(), next.y + next.height / 2);
    EXPECT_FALSE(world.wash().hint->visible());
    world.tap("next");
    EXPECT_EQ(world.root().currentLabel(), "loading");
}

TEST(LaundryRandomRange, GivesEveryWholeNumberOfItsRangeAndMinForAnEmptyOne) {
    LaundryWorld world;
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(world.wash().randomRange(1, 5));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(world.wash().randomRange(1, 0), 1);
}

// Leaving by "yes" during a wash saves the state and goes to "loading"; the wash timer and the
// tweens of the left laundry never act afterwards (the sanitizer build proves it).
TEST(LaundryLeaving, YesDuringAWashSavesAndTheTimerNeverActsAfterwards) {
    LaundryWorld world;
    world.sortAll();
    world.loadAndStart();
    std::weak_ptr<DisplayObject> left = world.wash().weak_from_this();
    world.tap("back_button");
    world.frames(10);
    world.tap("back_pannel/yes");
    EXPECT_EQ(world.root().currentLabel(), "loading");
    EXPECT_TRUE(world.rt().services().stores->open("PosyvaleV2")->has("dress")) << "the state is saved";
    world.frames(31 * 30);
    EXPECT_TRUE(left.expired());
    EXPECT_EQ(world.root().currentLabel(), "LS");
}

// However the laundry's frame is left, whatever it had under way ends with it: a pouring wait,
// a flight back, a wash, the bowl and the line change.
TEST(LaundryLeaving, NothingUnderWayActsOnceTheFrameIsLeft) {
    struct Case {
        const char* what;
        std::function<void(LaundryWorld&)> upTo;
    };
    const Case cases[] = {
        {"a pour", [](LaundryWorld& w) {
             w.sortAll();
             w.tap("door");
             w.dropOn("drag_1", "zone");
             w.tap("door");
             w.tap("tray");
             w.dropOn("detergent_3", "trayzone");
         }},
        {"a flight back", [](LaundryWorld& w) { w.drop("white_1", 640, 100); }},
        {"a wash", [](LaundryWorld& w) {
             w.sortAll();
             w.loadAndStart();
         }},
        {"the line change", [](LaundryWorld& w) {
             w.toDrying();
             for (int i = 0; i < 6; ++i) w.hangOne();
             w.frames(35);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaundryWorld world;
        c.upTo(world);
        std::weak_ptr<DisplayObject> left = world.wash().weak_from_this();
        world.root().gotoAndStop("LS");
        world.frames(31 * 30);
        EXPECT_TRUE(left.expired());
        EXPECT_EQ(world.root().currentLabel(), "LS");
    }
}

// Art without the laundry's children: each stage names what it lacks in the trace and goes on
// without it; nothing crashes, and a press on the empty clip does nothing.
TEST(LaundryArt, AStageWithoutItsChildrenNamesThemAndGoesOn) {
    World world;
    SymbolDef& wash = addSymbol(world.rt().art(), "Wash", "Wash", 2, {1, 2});
    addBox(addKeyframe(wash, "floor", 1, 2), 0, 0, 1280, 800);
    SymbolDef& root = addSymbol(world.rt().art(), "Root");
    addKeyframe(root, "screens", 1).instances.push_back(instance("Wash", "wash"));
    ClipPtr top = world.start();
    world.frame();
    auto game = std::dynamic_pointer_cast<Wash>(top->child("wash"));
    ASSERT_TRUE(game);
    EXPECT_TRUE(world.traced("art: the laundry (\"wash\") lacks \"door\""));
    EXPECT_TRUE(world.traced("art: the laundry (\"wash\") lacks \"hint_mc\""));
    world.click(*game);
    game->gotoAndStop(2);
    world.frames(40);
    EXPECT_TRUE(world.traced("art: the laundry (\"wash\") lacks \"clothes\""));
    EXPECT_EQ(game->currentGarment(), game->clothesPinnedArray[std::size_t(game->currentClothingIndex)]);
}

}  // namespace
}  // namespace pv::test
