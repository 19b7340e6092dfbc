// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A parcel's jobs on the shipped art: the right tool plays the job and changes the look, a
// wrong or early tool comes back unchanged, and the harvest starts a new list at once.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "activities/farm/FarmFixture.h"
#include "kit/Data.h"

namespace pv::test {
namespace {

ClipPtr growth(ParcelEngine& p) { return p.childAs<Clip>("m"); }

TEST(Parcel, EachJobPlaysItsAnimationAndSoundAndChangesTheLook) {
    FarmWorld w(1);
    w.seconds(4);
    auto p = w.parcel(1);
    const std::vector<int> jobs = p->currentProcess();
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(p->currentLabel(), "x");
    bool sown = false;
    int growthFrame = 0;
    // Stopping one short of the list leaves out the harvest, which would reset the job number and
    // the look.
    for (std::size_t j = 0; j + 1 < jobs.size(); ++j) {
        if (j > 0) w.seconds(ParcelEngine::PauseSeconds);
        std::string job = p->currentTool();
        // The seed is 2, so the sowing below must show frame 2 of the bag and leave the parcel
        // labelled "s2".
        std::string tool = w.toolFor(1, 3 - 1);
        if (job == "s") w.openSeeds();
        w.carry(tool, 1);
        // The animation is named after the job, not the tool: sowing with s2 plays "s_anim".
        auto anim = p->childAs<Clip>(job + "_anim");
        ASSERT_TRUE(anim) << job;
        EXPECT_TRUE(anim->visible()) << job;
        EXPECT_FALSE(p->child("process")->visible());
        EXPECT_FALSE(p->canUseAction());
        if (job == "s") {
            EXPECT_EQ(anim->childAs<Clip>("bag")->currentFrame(), 2);
        }
        w.frames(FarmWorld::JobFrames + 1);
        EXPECT_FALSE(anim->visible()) << job;
        if (job == "y" || job == "z") {
            EXPECT_EQ(p->currentLabel(), job);
        } else if (job == "s") {
            sown = true;
            EXPECT_EQ(p->currentLabel(), "s2");
            growthFrame = 1;
        } else if (sown) {
            // Sowing sets growth frame 1 and each later care job adds one. Ending at 4 means that
            // three care jobs lie between the sowing and the harvest.
            ++growthFrame;
        } else {
            EXPECT_EQ(p->currentLabel(), "z");  // a care job before the sowing changes nothing
        }
        if (sown) {
            EXPECT_EQ(growth(*p)->currentFrame(), growthFrame) << "after job " << j;
        }
        // currentNr() is the index of the job now due, so it equals the number of jobs finished: 1
        // after the first.
        EXPECT_EQ(p->currentNr(), static_cast<int>(j + 1));
    }
    EXPECT_EQ(growthFrame, 4);
    EXPECT_FALSE(w.playsOf("ShovelSound").empty());
    EXPECT_FALSE(w.playsOf("ScratchSound").empty());
    EXPECT_FALSE(w.playsOf("ShowerSound").empty());
    EXPECT_FALSE(w.playsOf("DetergentSound").empty());
}

// A tool the field cannot take (not its job, or dropped while the field is still busy with the
// last one) flies back to its button, seen all the way, and can be taken again as it lands;
// while a job plays, its tool is still out, so no other can be taken up at all.
TEST(Parcel, AWrongToolOrAToolDuringTheJobOrThePauseComesBackAndChangesNothing) {
    struct Case {
        const char* what;
        const char* tool;
        int framesBefore;  // after the right tool was given (-1: not given)
        bool fliesBack;    // false: the press takes nothing up
    };
    const Case cases[] = {{"a wrong tool", "w", -1, true},
                          {"a seed at the soil job", "s1", -1, true},
                          {"a tool while the job plays", "z", 5, false},
                          {"a tool during the pause", "z", FarmWorld::JobFrames + 15, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FarmWorld fresh(1);
        fresh.seconds(4);
        auto q = fresh.parcel(1);
        ASSERT_EQ(q->currentTool(), "y");  // every list starts with the soil jobs
        if (c.framesBefore >= 0) {
            fresh.carry("y", 1);
            fresh.frames(c.framesBefore);
        }
        const int nr = q->currentNr();
        const std::string look = q->currentLabel();
        if (std::string(c.tool).rfind("s", 0) == 0) fresh.openSeeds();
        auto button = fresh.farm()->child(std::string(c.tool) + "_button");
        fresh.carry(c.tool, 1);
        EXPECT_EQ(q->currentNr(), nr);
        EXPECT_EQ(q->currentLabel(), look);
        if (c.fliesBack) {
            auto cursor = fresh.clip("cursor");
            EXPECT_FALSE(button->visible()) << "on its way back";
            EXPECT_TRUE(cursor->visible());
            EXPECT_EQ(cursor->currentLabel(), c.tool);
            Rect home = button->getBounds(fresh.farm().get());
            auto away = [&] {
                return std::hypot(cursor->x() - (home.x + home.width / 2), cursor->y() - (home.y + home.height / 2));
            };
            const double start = away();
            fresh.frames(4);
            EXPECT_LT(away(), start * 0.7);
            EXPECT_FALSE(fresh.farm()->toolInUse()) << "another tool may be taken up meanwhile";
            fresh.seconds(FarmEngine::ReturnSeconds);
            EXPECT_FALSE(cursor->visible());
        }
        EXPECT_TRUE(button->visible());
        EXPECT_FALSE(fresh.farm()->toolInUse() && fresh.farm()->currentMouse() == c.tool);
        if (c.framesBefore >= 0) {
            // The parcel goes on as usual afterwards.
            fresh.seconds(ParcelEngine::PauseSeconds + 1.5);
            EXPECT_TRUE(q->canUseAction());
            EXPECT_EQ(q->currentTool(), "z");
        }
    }
}

TEST(Parcel, ATakenToolWhileARefusedOneFliesBackPutsThatOneOnItsButtonAtOnce) {
    FarmWorld w(1);
    w.seconds(4);
    ASSERT_EQ(w.parcel(1)->currentTool(), "y");
    w.carry("w", 1);
    w.frame();
    w.pressOn("y_button");
    EXPECT_TRUE(w.farm()->child("w_button")->visible());
    EXPECT_TRUE(w.farm()->toolInUse());
    EXPECT_EQ(w.farm()->currentMouse(), "y");
    EXPECT_EQ(w.clip("cursor")->currentLabel(), "y");
    w.seconds(FarmEngine::ReturnSeconds);
    EXPECT_EQ(w.clip("cursor")->currentLabel(), "y") << "the flight's end leaves the new tool alone";
    Rect zone = w.farm()->child("t_1")->boundsInStage();
    w.releaseAt(zone.x + zone.width / 2, zone.y + zone.height / 2);
    EXPECT_EQ(w.parcel(1)->currentNr(), 0);
    EXPECT_FALSE(w.parcel(1)->canUseAction()) << "the dig has started";
}

TEST(Parcel, ASeedOfferedAtAnotherJobIsRefusedAndTheHarvestDeliversTheCropSown) {
    FarmWorld w(3, 3);
    w.seconds(4);
    auto p = w.parcel(1);
    w.openSeeds();
    w.doJob(1);
    w.seconds(ParcelEngine::PauseSeconds);
    w.doJob(1);
    w.seconds(ParcelEngine::PauseSeconds);
    // The lists differ after the two soil jobs: some sow at once, others ask for one care job
    // first.
    if (p->currentTool() != "s") {  // a care job comes before the sowing in this list
        w.doJob(1);
        w.seconds(ParcelEngine::PauseSeconds);
    }
    ASSERT_EQ(p->currentTool(), "s");
    w.doJob(1, 3);
    w.seconds(ParcelEngine::PauseSeconds);
    ASSERT_NE(p->currentTool(), "s");
    const int nr = p->currentNr();
    // Crop 3 is already growing. If this seed were taken, type() would turn to 1 and the barrel
    // would later show the wrong crop.
    w.carry("s1", 1);
    EXPECT_EQ(p->currentNr(), nr);
    EXPECT_EQ(p->type(), 3);
    EXPECT_EQ(p->currentLabel(), "s3");
    // The harvest puts the job number back to 0, which ends the loop. The default seed of doJob()
    // does not matter here, since the sowing is over.
    while (p->currentNr() > 0) {
        w.doJob(1);
        if (p->currentNr() > 0) w.seconds(ParcelEngine::PauseSeconds);
    }
    EXPECT_EQ(w.clip("barrel/inside")->currentFrame(), 3);
}

TEST(Parcel, AfterTheHarvestTheParcelIsBareAndWaitsForItsFirstJobAtOnce) {
    FarmWorld w(1);
    w.seconds(4);
    auto p = w.parcel(1);
    w.growAndHarvest(1);
    EXPECT_EQ(p->currentLabel(), "x");
    EXPECT_EQ(p->currentNr(), 0);
    EXPECT_TRUE(p->canUseAction());
    EXPECT_TRUE(p->child("process")->visible());
    EXPECT_EQ(p->currentTool(), "y");
    EXPECT_TRUE(w.clip("barrel")->visible());
    w.carry("y", 1);  // no pause
    EXPECT_FALSE(p->canUseAction());
    EXPECT_TRUE(p->childAs<Clip>("y_anim")->visible());
}

TEST(Parcel, ParcelsDrawTheirListsIndependentlyFromAllFive) {
    FarmWorld w(6, 5);
    std::set<std::vector<int>> drawn;
    for (int round = 0; round < 20; ++round) {
        for (int n = 1; n <= 6; ++n) {
            w.parcel(n)->init();
            drawn.insert(w.parcel(n)->currentProcess());
        }
    }
    EXPECT_EQ(drawn.size(), Data::farm.processArray.size());
    for (const auto& list : drawn) {
        EXPECT_EQ(list.front(), 1);
        EXPECT_EQ(list.back(), 6);
    }
}

}  // namespace
}  // namespace pv::test
