// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/farm/FarmFixture.h"

#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"

namespace pv::test {

namespace {

WorldOptions shippedSounds() {
    WorldOptions o;
    o.soundArtDir = POSY_ART_DIR;
    return o;
}

Point centreOf(const DisplayObject& obj) {
    Rect b = obj.boundsInStage();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace

FarmWorld::FarmWorld(int day, int seedKinds, std::uint64_t seed) : World(shippedSounds()) {
    std::string error;
    EXPECT_TRUE(loadShippedArt(&error)) << error;
    rt().random().seed(seed);
    Data::farm.currentLevelNr = day;
    if (seedKinds > 0) Data::farm.avSeeds = seedKinds;
    root = std::dynamic_pointer_cast<MainClass>(start());
    root->gotoAndStop(2);
    root->gotoAndStop("farm");
    frame();
}

std::shared_ptr<FarmEngine> FarmWorld::farm() {
    return std::dynamic_pointer_cast<FarmEngine>(find("farm_holder/farm"));
}

ClipPtr FarmWorld::clip(const std::string& pathInFarm) { return findClip("farm_holder/farm/" + pathInFarm); }

void FarmWorld::pressOn(const std::string& child) {
    Point p = centreOf(*farm()->child(child));
    rt().stage().queuePointer(PointerAction::Down, p.x, p.y);
    frame();
}

void FarmWorld::moveTo(double x, double y) {
    rt().stage().queuePointer(PointerAction::Move, x, y);
    frame();
}

void FarmWorld::releaseAt(double x, double y) {
    rt().stage().queuePointer(PointerAction::Up, x, y);
    frame();
}

void FarmWorld::carry(const std::string& code, int parcel) {
    pressOn(code + "_button");
    Point zone = centreOf(*farm()->child(IndexedName::make("t_", parcel)));
    moveTo(zone.x, zone.y);
    releaseAt(zone.x, zone.y);
}

std::string FarmWorld::toolFor(int parcel, int seed) {
    std::string tool = this->parcel(parcel)->currentTool();
    return tool == "s" ? IndexedName::make("s", seed) : tool;
}

void FarmWorld::openSeeds() {
    // The row rests at y 935 when closed and 735 when open, so a position inside the stage means
    // it is open.
    if (farm()->child("s1_button")->y() < Stage::Height) return;  // open already
    click(*farm()->child("seedBtn"));
    seconds(1);
}

void FarmWorld::doJob(int parcel, int seed) {
    if (this->parcel(parcel)->currentTool() == "s") openSeeds();
    carry(toolFor(parcel, seed), parcel);
    // One frame beyond the animation's length lets the end of the job take effect.
    frames(JobFrames + 1);
}

void FarmWorld::growAndHarvest(int parcel, int seed) {
    auto p = this->parcel(parcel);
    const int jobs = static_cast<int>(p->currentProcess().size());
    for (int j = 0; j < jobs; ++j) {
        // The pause follows a job, so none is needed before the first; a harvested parcel is ready
        // at once.
        if (j > 0) seconds(ParcelEngine::PauseSeconds);
        doJob(parcel, seed);
    }
}

void FarmWorld::deliver() {
    click(*farm()->child("barrel"));
    frames(static_cast<int>(clip("car")->totalFrames()) + 2);
}

}  // namespace pv::test
