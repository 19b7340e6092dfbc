// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The farm's working day on the shipped art: set-up, the clock, carrying tools, the seed row,
// the barrel, the car, the end of the day, the rebuilds and leaving.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/farm/FarmEngine2.h"
#include "activities/farm/FarmFixture.h"
#include "engine/display/TextField.h"
#include "kit/Data.h"
#include "kit/IdleHint.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"
#include "support/HintHandAt.h"

namespace pv::test {
namespace {

std::string clockText(FarmWorld& w) {
    auto text = std::dynamic_pointer_cast<TextField>(w.find("farm_holder/farm/time_mc/time_text"));
    return text ? text->text() : "(none)";
}

// With prefix "count_" and i = 2 this finds task_pannel/count_2. The frame of a symbol_ clip is
// the crop number; the frame of a count_ clip is the quota at set-up, and its last frame marks a
// finished line.
ClipPtr slot(FarmWorld& w, const char* prefix, int i) {
    return w.clip("task_pannel/" + IndexedName::make(prefix, i));
}

TEST(Farm, ASetUpShowsTheDaysParcelsTaskAndGreetingAndStartsTheClockOnItsFirstTick) {
    FarmWorld w(1);
    auto farm = w.farm();
    ASSERT_TRUE(farm);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(w.parcel(n)->visible(), n <= 2) << n;
    EXPECT_EQ(w.clip("bubble_mc")->currentFrame(), FarmEngine::GreetingFirstDay);
    EXPECT_EQ(slot(w, "symbol_", 1)->currentFrame(), 1);
    EXPECT_EQ(slot(w, "symbol_", 2)->currentFrame(), 2);
    EXPECT_EQ(slot(w, "count_", 1)->currentFrame(), 1);
    for (int i = 3; i <= 5; ++i) EXPECT_FALSE(slot(w, "count_", i)->visible()) << i;
    EXPECT_EQ(clockText(w), "--:--");  // the art's text until the first tick
    EXPECT_FALSE(w.clip("cursor")->visible());
    EXPECT_FALSE(w.clip("barrel")->visible());
    EXPECT_DOUBLE_EQ(w.clip("s1_button")->y(), 935);  // the seed row out of sight

    // At 0.2 s the task panel is at its TaskPanel place and scale; by 3.6 s, after the next two
    // waits of 0.9 and 2.5 s, it is back at x 360 and full size.
    w.seconds(0.2);
    auto task = w.clip("task_pannel");
    EXPECT_DOUBLE_EQ(task->x(), FarmEngine::TaskPanelX);
    EXPECT_DOUBLE_EQ(task->y(), FarmEngine::TaskPanelY);
    EXPECT_DOUBLE_EQ(task->scaleX(), FarmEngine::TaskPanelScale);
    // At 1.1 s one tick has passed: day 1 lasts 120 s, so the 119 s left read 01:59.
    w.seconds(0.9);
    EXPECT_EQ(clockText(w), "01:59");
    w.seconds(2.5);
    EXPECT_DOUBLE_EQ(task->x(), 360);
    EXPECT_DOUBLE_EQ(task->scaleX(), 1);
    w.seconds(1);
    EXPECT_EQ(w.clip("bubble_mc")->currentFrame(), FarmEngine::NoBubble);
}

TEST(Farm, TheLaterDaysGreetDifferentlyAndSetTheirParcels) {
    FarmWorld w(4, 3);
    EXPECT_EQ(w.clip("bubble_mc")->currentFrame(), FarmEngine::GreetingLaterDays);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(w.parcel(n)->visible(), n <= 5) << n;
    EXPECT_EQ(w.clip("task_pannel/day_mc")->currentFrame(), 4);
    EXPECT_EQ(slot(w, "count_", 1)->currentFrame(), 4);
    EXPECT_TRUE(slot(w, "count_", 3)->visible());
    EXPECT_FALSE(slot(w, "count_", 4)->visible());
}

TEST(Farm, DaySevenListsCropsTwoToSixOnItsFiveLines) {
    FarmWorld w(7, 6);
    const int quotas[] = {1, 3, 3, 4, 3};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(slot(w, "symbol_", i)->currentFrame(), i + 1) << i;
        EXPECT_EQ(slot(w, "count_", i)->currentFrame(), quotas[i - 1]) << i;
        EXPECT_TRUE(slot(w, "count_", i)->visible()) << i;
    }
}

// Plays the whole 120 s of day 1 in one-second steps, one tick to a step, so that the checks keyed
// to totalTime() at 30, 25 and 1 each run at a known moment.
TEST(Farm, TheWarningBubbleShowsOnceAtThirtySecondsAndTheDayIsLostAtZero) {
    FarmWorld w(1);
    Sounds::effectsVolume = 0.5;  // the jingles ignore it
    int warnings = 0;
    int lastFrame = 0;
    for (int s = 0; s < 120; ++s) {
        w.seconds(1);
        int f = w.clip("bubble_mc")->currentFrame();
        // A bubble that stays up over several steps still counts once; a second appearance would
        // count again.
        if (f == FarmEngine::HurryUp && lastFrame != FarmEngine::HurryUp) ++warnings;
        lastFrame = f;
        if (w.farm()->totalTime() == 30) {
            EXPECT_EQ(f, FarmEngine::HurryUp);
        }
        if (w.farm()->totalTime() == 25) {
            EXPECT_EQ(f, FarmEngine::NoBubble);
        }
        if (w.farm()->totalTime() == 1) {
            EXPECT_FALSE(w.clip("end_pannel")->visible());
        }
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(clockText(w), "00:00");
    EXPECT_TRUE(w.clip("end_pannel")->visible());
    EXPECT_EQ(w.clip("end_pannel/day_mc")->currentFrame(), 1);
    EXPECT_FALSE(w.farm()->timer()->running());
    ASSERT_EQ(w.playsOf("DW").size(), 1u);
    EXPECT_DOUBLE_EQ(w.playsOf("DW")[0].gain, 1);
    EXPECT_TRUE(w.playsOf("TA").empty());
    // The second jingle follows the end of the day by about 1.5 s: none has played when the loop
    // ends, and one has 1.6 s later.
    w.seconds(1.6);
    ASSERT_EQ(w.playsOf("TA").size(), 1u);
    EXPECT_DOUBLE_EQ(w.playsOf("TA")[0].gain, 1);
    w.seconds(5);
    EXPECT_EQ(clockText(w), "00:00");
}

TEST(Farm, ACarriedToolShowsAsTheCursorAndFliesBackToItsButtonWhenDroppedElsewhere) {
    FarmWorld w(1);
    w.seconds(4);
    auto button = w.farm()->child("y_button");
    w.pressOn("y_button");
    EXPECT_FALSE(button->visible());
    EXPECT_TRUE(w.farm()->toolInUse());
    auto cursor = w.clip("cursor");
    EXPECT_TRUE(cursor->visible());
    EXPECT_EQ(cursor->currentLabel(), "y");
    EXPECT_FALSE(w.rt().stage().pointerVisible());

    w.pressOn("z_button");  // one tool at a time
    EXPECT_EQ(w.farm()->currentMouse(), "y");
    EXPECT_TRUE(w.farm()->child("z_button")->visible());

    w.moveTo(600, 100);  // the top band
    EXPECT_FALSE(cursor->visible());
    w.moveTo(600, 640);
    EXPECT_TRUE(cursor->visible());
    EXPECT_DOUBLE_EQ(cursor->x(), 600);
    EXPECT_DOUBLE_EQ(cursor->y(), 640);

    // Dropped on empty ground: the cursor, still the tool, flies to the button, which shows
    // it again as it lands.
    w.releaseAt(600, 640);
    EXPECT_FALSE(w.farm()->toolInUse());
    EXPECT_FALSE(button->visible()) << "on its way back";
    EXPECT_TRUE(cursor->visible());
    EXPECT_EQ(cursor->currentLabel(), "y");
    Rect home = button->getBounds(w.farm().get());
    auto away = [&] { return std::hypot(cursor->x() - (home.x + home.width / 2), cursor->y() - (home.y + home.height / 2)); };
    const double start = away();
    w.frames(4);
    EXPECT_LT(away(), start * 0.7);
    EXPECT_TRUE(cursor->visible());
    w.seconds(FarmEngine::ReturnSeconds);
    EXPECT_TRUE(button->visible());
    EXPECT_FALSE(cursor->visible());
    EXPECT_EQ(cursor->currentFrame(), 1);
    EXPECT_TRUE(w.rt().stage().pointerVisible());
}

// The row rests at y 935 out of view and at 735 when open. With three seed kinds on day 3, locks 4
// to 6 slide in to 735 and lock 3 stays at 935.
TEST(Farm, TheSeedRowOpensOnceAndItsLocksCoverTheSeedsNotYetAvailable) {
    struct Case {
        int day, seedKinds;
    };
    for (Case c : {Case{1, 2}, Case{3, 3}, Case{7, 6}}) {
        FarmWorld w(c.day, c.seedKinds);
        w.openSeeds();
        for (int i = 1; i <= 6; ++i) {
            auto seed = w.farm()->child(IndexedName::make("s", i) + "_button");
            EXPECT_DOUBLE_EQ(seed->y(), 735) << "seed " << i;
            if (i < 3) continue;
            auto lock = w.farm()->child(IndexedName::make("lock_", i));
            EXPECT_DOUBLE_EQ(lock->y(), i > c.seedKinds ? 735 : 935) << "day " << c.day << " lock " << i;
        }
        // A locked seed takes no press; an available one is picked up.
        w.pressOn("s3_button");
        // Seed 3 is free with three kinds or six and locked with two, so only day 1 leaves the
        // hand empty.
        EXPECT_EQ(w.farm()->toolInUse(), c.seedKinds >= 3) << "day " << c.day;
        w.releaseAt(640, 700);
    }
}

TEST(Farm, ATapOnAToolAndThenATapOnItsFieldDoAsADragDoes) {
    FarmWorld w(1);
    w.seconds(4);
    auto middle = [](const DisplayObject& o) {
        Rect b = o.boundsInStage();
        return Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    auto tap = [&w](Point p) {
        w.rt().stage().queuePointer(PointerAction::Down, p.x, p.y);
        w.frame();
        w.releaseAt(p.x, p.y);
    };
    auto field = w.parcel(1);
    const int jobs = static_cast<int>(field->currentProcess().size());
    for (int j = 0; j < jobs; ++j) {
        if (j > 0) w.seconds(ParcelEngine::PauseSeconds);
        if (field->currentTool() == "s") w.openSeeds();
        std::string tool = w.toolFor(1, 2);
        tap(middle(*w.farm()->child(tool + "_button")));
        EXPECT_TRUE(w.farm()->toolInUse()) << "job " << j << ": picked up by the tap";
        EXPECT_TRUE(w.clip("cursor")->visible()) << j;
        tap(middle(*w.farm()->child("t_1")));
        w.frames(FarmWorld::JobFrames + 1);
    }
    EXPECT_TRUE(w.clip("barrel")->visible());  // harvested, as by drags
    // A tool tapped up and then a tap away from every field: it goes back to its button.
    auto button = w.farm()->child("y_button");
    tap(middle(*button));
    EXPECT_TRUE(w.farm()->toolInUse());
    tap({600, 640});
    EXPECT_FALSE(w.farm()->toolInUse());
}

TEST(Farm, AToolDroppedJustBesideItsFieldIsTakenByIt) {
    FarmWorld w(1);
    w.seconds(4);
    auto field = w.parcel(1);
    const int before = field->currentNr();
    std::string tool = w.toolFor(1, 2);
    if (field->currentTool() == "s") w.openSeeds();
    w.pressOn(tool + "_button");
    Rect zone = w.farm()->child("t_1")->boundsInStage();
    Point beside{zone.x + zone.width / 2, zone.bottom() + Stage::HitMargin - 4};  // a finger below it
    w.moveTo(beside.x, beside.y);
    w.releaseAt(beside.x, beside.y);
    w.frames(FarmWorld::JobFrames + 1);
    EXPECT_EQ(field->currentNr(), before + 1);
}

TEST(Farm, AHarvestFillsTheBarrelAndKeepsTheHarvestToolAwayUntilItIsEmptied) {
    FarmWorld w(1);
    w.seconds(4);
    w.growAndHarvest(1, 2);
    EXPECT_TRUE(w.clip("barrel")->visible());
    EXPECT_EQ(w.clip("barrel/inside")->currentFrame(), 2);
    auto harvest = w.farm()->child("c_button");
    EXPECT_FALSE(harvest->visible());
    // The harvest tool is hidden again 0.2 s after a harvest; waiting 0.5 s looks past that second
    // hide.
    w.seconds(0.5);
    EXPECT_FALSE(harvest->visible());

    // Emptying the barrel gives the harvest tool back but leaves toolInUse() set until the car
    // returns, so the button shows although no tool can be picked up yet.
    w.click(*w.farm()->child("barrel"));
    EXPECT_FALSE(w.clip("barrel")->visible());
    EXPECT_TRUE(harvest->visible());
    EXPECT_TRUE(w.farm()->toolInUse());  // while the car is away
    EXPECT_EQ(slot(w, "count_", 2)->currentFrame(), slot(w, "count_", 2)->totalFrames());  // done
    EXPECT_TRUE(slot(w, "anim_", 2)->visible());
    auto car = w.clip("car");
    EXPECT_GE(car->currentFrame(), 3);
    EXPECT_EQ(w.clip("car/inside")->currentFrame(), 2);
    EXPECT_TRUE(car->isPlaying());
}

TEST(Farm, ABarrelEmptiedAtOnceBringsTheHarvestToolBackForGood) {
    FarmWorld w(1);
    w.seconds(4);
    auto p = w.parcel(1);
    // The loop runs all jobs but the last, each with the pause after it, so that the harvest can
    // be carried separately and timed below.
    const int jobs = static_cast<int>(p->currentProcess().size());
    for (int j = 0; j + 1 < jobs; ++j) {
        w.doJob(1);
        w.seconds(ParcelEngine::PauseSeconds);
    }
    w.carry("c", 1);
    w.frames(FarmWorld::JobFrames - 2);  // the harvest ends, and the barrel is tapped within 0.2 s
    w.click(*w.farm()->child("barrel"));
    // Half a second outlasts the delayed hide that follows a harvest; with the barrel already
    // emptied, that hide must leave the tool showing.
    w.seconds(0.5);
    EXPECT_TRUE(w.farm()->child("c_button")->visible());
}

TEST(Farm, TheDayIsWonWhenTheCarComesBackWithEveryLineDone) {
    FarmWorld w(1);
    w.seconds(4);
    w.growAndHarvest(1, 1);
    w.deliver();
    EXPECT_FALSE(w.clip("good_pannel")->visible());
    EXPECT_EQ(w.clip("bubble_mc")->currentFrame(), FarmEngine::AfterDelivery);
    EXPECT_EQ(w.clip("car")->currentFrame(), 1);
    w.growAndHarvest(2, 2);
    // Taps the barrel instead of calling deliver(), which would run until the car is back and miss
    // the moment ten frames into the drive.
    w.click(*w.farm()->child("barrel"));
    w.frames(10);
    EXPECT_FALSE(w.clip("good_pannel")->visible());  // not before the car is back
    w.frames(w.clip("car")->totalFrames());
    EXPECT_TRUE(w.clip("good_pannel")->visible());
    EXPECT_EQ(w.clip("good_pannel/day_mc")->currentFrame(), 1);
    EXPECT_EQ(w.clip("good_pannel/unlock_mc")->currentFrame(), 1);
    EXPECT_FALSE(w.farm()->timer()->running());
    ASSERT_EQ(w.playsOf("GJ").size(), 1u);
    EXPECT_DOUBLE_EQ(w.playsOf("GJ")[0].gain, 1);
}

TEST(Farm, ACropNotAskedOrAlreadyDoneDrivesOffAndCountsNothing) {
    // deliveriesBefore counts the deliveries made ahead of the one under test: with 1, the loop
    // uses k = 0 to finish the line and k = 1 as the surplus; with 0, the first delivery is the
    // one checked.
    struct Case {
        int day, seedKinds, crop, slot, deliveriesBefore;
    };
    // Day 7 does not ask for crop 1; day 1's line of crop 1 is done after one delivery.
    for (Case c : {Case{7, 6, 1, 1, 0}, Case{1, 2, 1, 1, 1}}) {
        FarmWorld w(c.day, c.seedKinds);
        w.seconds(4);
        for (int k = 0; k <= c.deliveriesBefore; ++k) {
            int before = slot(w, "count_", c.slot)->currentFrame();
            w.growAndHarvest(1, c.crop);
            w.click(*w.farm()->child("barrel"));
            if (k == c.deliveriesBefore) {
                EXPECT_EQ(slot(w, "count_", c.slot)->currentFrame(), before) << "day " << c.day;
                EXPECT_GE(w.clip("car")->currentFrame(), 3);
                EXPECT_EQ(w.clip("car/inside")->currentFrame(), c.crop);
            }
            // The car must be home before the next round, since tools cannot be picked up while it
            // is away.
            w.frames(w.clip("car")->totalFrames() + 2);
        }
        EXPECT_FALSE(w.clip("good_pannel")->visible());
    }
}

TEST(Farm, ADeliveryStillOnTheRoadWhenTheClockRunsOutDoesNotCount) {
    FarmWorld w(1);
    w.seconds(4);
    w.growAndHarvest(1, 1);
    w.deliver();
    // This second crop would finish the list. The barrel is then kept full until one second is
    // left, so the car leaves just before the last tick.
    w.growAndHarvest(2, 2);
    while (w.farm()->totalTime() > 1) w.seconds(1);
    w.click(*w.farm()->child("barrel"));
    w.seconds(1.2);  // the last tick, while the car is on the road
    EXPECT_TRUE(w.clip("end_pannel")->visible());
    auto car = w.clip("car");
    EXPECT_FALSE(car->isPlaying());
    // The car halts where the last tick finds it, and since winning waits for its return, the day
    // stays lost.
    int stoppedAt = car->currentFrame();
    EXPECT_GT(stoppedAt, 2);
    w.seconds(5);
    EXPECT_EQ(car->currentFrame(), stoppedAt);
    EXPECT_FALSE(w.clip("good_pannel")->visible());
}

TEST(Farm, TheCarComingBackTakesACarriedToolOutOfTheHand) {
    FarmWorld w(1);
    w.seconds(4);
    w.growAndHarvest(1, 1);
    // A job on the other parcel ends while the car is away, so a tool can be picked up again.
    w.carry("y", 2);
    // The car leaves while parcel 2's job is still playing. When that job ends, toolInUse() is
    // cleared, which lets w be picked up with the car still out.
    w.click(*w.farm()->child("barrel"));
    w.frames(FarmWorld::JobFrames + 1);
    ASSERT_FALSE(w.farm()->toolInUse());
    w.pressOn("w_button");
    ASSERT_EQ(w.farm()->currentMouse(), "w");
    EXPECT_TRUE(w.clip("cursor")->visible());
    w.moveTo(640, 650);
    auto car = w.clip("car");
    while (car->currentFrame() != 1) w.frame();  // the car is back
    EXPECT_TRUE(w.farm()->child("w_button")->visible());
    EXPECT_FALSE(w.clip("cursor")->visible());
    EXPECT_FALSE(w.farm()->toolInUse());
    EXPECT_TRUE(w.rt().stage().pointerVisible());
    // Released over a parcel, the tool taken away does nothing there.
    auto p = w.parcel(2);
    // Parcel 2's pause is waited out first, so the pause cannot be what keeps its job number
    // unchanged.
    w.seconds(ParcelEngine::PauseSeconds);
    int jobBefore = p->currentNr();
    Rect zone = w.farm()->child("t_2")->boundsInStage();
    w.releaseAt(zone.x + zone.width / 2, zone.y + zone.height / 2);
    w.frames(FarmWorld::JobFrames);
    EXPECT_EQ(p->currentNr(), jobBefore);
    EXPECT_TRUE(w.farm()->child("w_button")->visible());
}

TEST(Farm, ATapOnAParcelWithoutACarriedToolDoesNothingWhileTheCarIsAway) {
    FarmWorld w(1);
    w.seconds(4);
    w.growAndHarvest(1, 1);
    w.click(*w.farm()->child("barrel"));  // the last tool used was the harvest tool
    auto p = w.parcel(2);
    // toolInUse() is true here because of the car, not because a tool is carried. The tap must
    // leave parcel 2 at job 0, still ready and wanting the same tool.
    std::string wanted = p->currentTool();
    w.click(*w.farm()->child("t_2"));
    EXPECT_TRUE(p->canUseAction());
    EXPECT_EQ(p->currentNr(), 0);
    EXPECT_EQ(p->currentTool(), wanted);
    EXPECT_TRUE(w.farm()->toolInUse());
}

TEST(Farm, NextDayAddsSeedKindsAfterDaysTwoFourFiveAndSixAndRebuildsAFreshFarm) {
    struct Case {
        int day, seedKinds, nextSeedKinds;
    };
    for (Case c : {Case{1, 2, 2}, Case{2, 2, 3}, Case{3, 3, 3}, Case{6, 5, 6}}) {
        FarmWorld w(c.day, c.seedKinds);
        std::weak_ptr<FarmEngine> old = w.farm();
        const bool firstVariant = !std::dynamic_pointer_cast<activities::farm::FarmEngine2>(w.farm());
        w.farm()->goNext();
        w.frame();
        EXPECT_TRUE(old.expired());
        ASSERT_TRUE(w.farm());
        EXPECT_EQ(w.farm()->day(), c.day + 1);
        EXPECT_EQ(Data::farm.avSeeds, c.nextSeedKinds) << "after day " << c.day;
        EXPECT_EQ(!std::dynamic_pointer_cast<activities::farm::FarmEngine2>(w.farm()), !firstVariant);
        EXPECT_EQ(w.farm()->totalTime(), Data::farm.timeArray[static_cast<std::size_t>(c.day + 1)]);
    }
}

TEST(Farm, AfterDaySevenNextLeadsToTheHubAndTheDayStaysSeven) {
    FarmWorld w(7, 6);
    w.farm()->goNext();
    EXPECT_EQ(w.root->currentLabel(), "loading");
    EXPECT_EQ(Data::farm.currentLevelNr, 7);
    EXPECT_EQ(Data::farm.avSeeds, 6);
    w.seconds(2);
    EXPECT_EQ(w.root->currentLabel(), "LS");
    w.root->gotoAndStop("farm");
    w.frame();
    EXPECT_EQ(w.farm()->day(), 7);
}

TEST(Farm, ReplayAlternatesTheVariantsForTheSameDayAndNothingOfTheOldFarmActsAfterwards) {
    FarmWorld w(2);
    w.seconds(1);
    w.doJob(1);  // a parcel pause pending, the bubble's hide, the panels' return
    for (int round = 0; round < 3; ++round) {
        // Both references are weak, so the checks after the rebuild show that neither the farm nor
        // its parcel is kept alive by a call still scheduled.
        std::weak_ptr<FarmEngine> old = w.farm();
        std::weak_ptr<ParcelEngine> oldParcel = w.parcel(1);
        w.farm()->replay();
        w.frame();
        EXPECT_TRUE(old.expired());
        EXPECT_TRUE(oldParcel.expired());
        EXPECT_EQ(w.farm()->day(), 2);
        EXPECT_EQ(w.parcel(1)->currentNr(), 0);
        EXPECT_EQ(w.clip("bubble_mc")->currentFrame(), FarmEngine::GreetingLaterDays);
        // Half a second is shorter than one clock tick, so each farm is replaced with its first
        // tick still pending.
        w.seconds(0.5);
    }
    w.seconds(5);
    // The last farm has run for 5.5 s, which takes five ticks off day 2's 170 s.
    EXPECT_EQ(w.farm()->totalTime(), 170 - 5);  // ticks of the last farm only
}

TEST(Farm, NothingTheOldFarmScheduledActsOnTheNewOne) {
    FarmWorld w(1);
    w.seconds(120.2);
    ASSERT_TRUE(w.clip("end_pannel")->visible());  // the second jingle is due in 1.5 s
    w.click(*w.find("farm_holder/farm/end_pannel/next"));
    w.seconds(2);
    EXPECT_TRUE(w.playsOf("TA").empty());
    EXPECT_EQ(w.clip("bubble_mc")->currentFrame(), FarmEngine::GreetingFirstDay);

    // A harvest hides the harvest tool again 0.2 s later: not on the farm built meanwhile.
    w.seconds(4);
    w.growAndHarvest(1);
    w.farm()->replay();
    // Waits past the 0.2 s: if the old farm's hide reached the new one, c_button would be gone
    // here.
    w.seconds(0.5);
    EXPECT_TRUE(w.farm()->child("c_button")->visible());
    EXPECT_FALSE(w.clip("barrel")->visible());
}

TEST(Farm, LeavingStopsTheClockSavesAndGoesToLoadingKeepingTheDay) {
    FarmWorld w(4, 3);
    w.seconds(2);
    w.click(*w.farm()->child("back"));
    w.frames(10);
    auto timer = w.farm()->timer();
    w.click(*w.find("farm_holder/farm/back_pannel/yes"));
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(w.root->currentLabel(), "loading");
    auto store = w.stores().open("PosyvaleV2");
    EXPECT_TRUE(store->has("decoArray"));
    EXPECT_TRUE(std::filesystem::exists(store->file()));
    EXPECT_EQ(Data::farm.currentLevelNr, 4);
    EXPECT_EQ(Data::farm.avSeeds, 3);
    w.seconds(2);
    w.root->gotoAndStop("farm");
    w.frame();
    EXPECT_EQ(w.farm()->day(), 4);
    EXPECT_EQ(w.farm()->totalTime(), 300);
    w.click(*w.farm()->child("seedBtn"));
    w.seconds(1);
    EXPECT_DOUBLE_EQ(w.farm()->child("lock_4")->y(), 735);
    EXPECT_DOUBLE_EQ(w.farm()->child("lock_3")->y(), 935);
}

}  // namespace
}  // namespace pv::test

namespace pv::test {
namespace {

Point middleInStage(const DisplayObject& obj) {
    Rect b = obj.boundsInStage();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// The idle hint: on the first day, once the task panel is back, the hand drags the tool that
// the first field's sign asks for from its button onto that field (first the seed button
// while the bags are away); it takes no press, so the job is done through it.
TEST(FarmHint, TheHandDragsTheToolTheFirstSignAsksForOntoThatField) {
    FarmWorld w(1);
    auto farm = w.farm();
    HintHand& hand = farm->idleHint().hand();
    EXPECT_FALSE(hand.shown());
    auto handNear = [&](Point p) {
        Point at = handOnStage(hand, *farm);
        return hand.shown() && std::abs(at.x - p.x) < 1 && std::abs(at.y - p.y) < 1;
    };
    w.seconds(FarmEngine::TaskShownSeconds + FarmEngine::PanelsBackSeconds + 0.1);
    ASSERT_TRUE(hand.shown());
    if (w.parcel(1)->currentTool() == "s") {
        EXPECT_TRUE(handNear(middleInStage(*farm->child("seedBtn"))));
        w.openSeeds();
        EXPECT_FALSE(hand.shown());  // the touch took it away
        w.seconds(IdleHint::IdleSeconds + 0.1);
    }
    const Point from = middleInStage(*farm->child(w.toolFor(1) + "_button"));
    const Point to = middleInStage(*farm->child("t_1"));
    bool passedFrom = false, reachedTo = false;
    for (int i = 0; i < 120 && !reachedTo; ++i) {
        passedFrom = passedFrom || handNear(from);
        reachedTo = passedFrom && handNear(to);
        w.frame();
    }
    EXPECT_TRUE(reachedTo);
    EXPECT_FALSE(hand.hand()->mouseEnabled());
    const int job = w.parcel(1)->currentNr();
    w.doJob(1);
    EXPECT_FALSE(hand.shown());
    w.seconds(ParcelEngine::PauseSeconds + 0.1);
    EXPECT_EQ(w.parcel(1)->currentNr(), job + 1);
}

// The hint offers the seed the task still needs: on day 1 (one of crop 1 and one of crop 2),
// once crop 1 is sown in one field, the other field's sowing shows seed 2.
TEST(FarmHint, TheSowingHintOffersTheSeedTheTaskStillNeeds) {
    FarmWorld w(1);
    auto farm = w.farm();
    w.seconds(FarmEngine::TaskShownSeconds + FarmEngine::PanelsBackSeconds + 0.1);
    for (int round = 0; round < 10; ++round) {
        bool bothAtSowing = true;
        for (int n : {1, 2}) {
            if (w.parcel(n)->currentTool() == "s") continue;
            bothAtSowing = false;
            if (w.parcel(n)->canUseAction()) w.doJob(n);
        }
        if (bothAtSowing) break;
        w.seconds(ParcelEngine::PauseSeconds + 0.1);
    }
    ASSERT_EQ(w.parcel(1)->currentTool(), "s");
    ASSERT_EQ(w.parcel(2)->currentTool(), "s");
    w.openSeeds();
    auto middleInFarm = [&](const std::string& name) {
        Rect b = farm->child(name)->getBounds(farm.get());
        return Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    auto expectDrag = [&](const std::string& from, const std::string& to) {
        IdleHint::Gesture move = farm->nextMove();
        ASSERT_EQ(move.size(), 2u);
        EXPECT_NEAR(move[0].x, middleInFarm(from).x, 1e-6);
        EXPECT_NEAR(move[0].y, middleInFarm(from).y, 1e-6);
        EXPECT_NEAR(move[1].x, middleInFarm(to).x, 1e-6);
        EXPECT_NEAR(move[1].y, middleInFarm(to).y, 1e-6);
    };
    expectDrag("s1_button", "t_1");
    w.doJob(1, 1);
    expectDrag("s2_button", "t_2");
}

}  // namespace
}  // namespace pv::test
