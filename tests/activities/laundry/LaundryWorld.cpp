// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/laundry/LaundryWorld.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "kit/Data.h"

namespace pv::test {

using activities::laundry::Wash;

namespace {

WorldOptions withShippedSounds(std::optional<AdsMode> ads) {
    WorldOptions o;
    o.ads = ads;
    o.soundArtDir = POSY_ART_DIR;
    return o;
}

}  // namespace

LaundryWorld::LaundryWorld(std::optional<AdsMode> ads, std::uint64_t seed) : World(withShippedSounds(ads)) {
    // The stored choices are static and outlive a world, so they are cleared first; the seed is
    // set before the start so that a test's random order repeats.
    Data::reset();
    rt().random().seed(seed);
    std::string error;
    if (!loadShippedArt(&error)) throw std::runtime_error("the shipped art did not load: " + error);
    root_ = start();
    if (!root_) throw std::runtime_error("the shipped art did not start");
    root_->gotoAndStop(2);  // the title: the shell's start-up
    frame();
    root_->gotoAndStop(LaundryFrame);
    frame();
    // Records up to here belong to the shell; playCount starts counting after them.
    soundsBefore_ = sound().records().size();
}

Wash& LaundryWorld::wash() {
    auto w = std::dynamic_pointer_cast<Wash>(root_->child("wash"));
    if (!w) throw std::runtime_error("the laundry is not on the stage");
    return *w;
}

DisplayObject& LaundryWorld::at(const std::string& path) {
    DisplayObjectPtr obj = find("wash/" + path);
    if (!obj) throw std::runtime_error("no \"wash/" + path + "\" on the stage");
    return *obj;
}

Clip& LaundryWorld::clipAt(const std::string& path) {
    auto* c = dynamic_cast<Clip*>(&at(path));
    if (!c) throw std::runtime_error("\"wash/" + path + "\" is not a clip");
    return *c;
}

long LaundryWorld::playCount(const std::string& asset) {
    const auto& records = sound().records();
    return std::count_if(records.begin() + long(soundsBefore_), records.end(),
                         [&](const PlaybackRecord& r) { return r.asset == asset; });
}

void LaundryWorld::tap(const std::string& path) { tapOnStage("wash/" + path); }

void LaundryWorld::tapOnStage(const std::string& path) {
    DisplayObjectPtr obj = find(path);
    if (!obj) throw std::runtime_error("no \"" + path + "\" on the stage");
    click(*obj);
}

void LaundryWorld::drop(const std::string& path, double x, double y) {
    DisplayObject& item = at(path);
    Rect b = item.boundsInStage();
    Point press{b.x + b.width / 2, b.y + b.height / 2};
    Point reg = item.parent()->localToGlobal({item.x(), item.y()});
    // The release keeps the grip's offset from the registration point: pressed at x 100 with the
    // registration at 80, a target of 300 gives a release at 320.
    Point release{press.x + x - reg.x, press.y + y - reg.y};
    Stage& stage = rt().stage();
    // One pointer event per frame, so a drop takes four frames, which tests that count frames must
    // allow for.
    stage.queuePointer(PointerAction::Down, press.x, press.y);
    frame();
    stage.queuePointer(PointerAction::Move, (press.x + release.x) / 2, (press.y + release.y) / 2);
    frame();
    stage.queuePointer(PointerAction::Move, release.x, release.y);
    frame();
    stage.queuePointer(PointerAction::Up, release.x, release.y);
    frame();
}

void LaundryWorld::dropOn(const std::string& path, const std::string& place) {
    DisplayObject& target = at(place);
    Point p = target.parent()->localToGlobal({target.x(), target.y()});
    drop(path, p.x, p.y);
}

void LaundryWorld::sortAll() {
    for (int n = 1; n <= Wash::Garments; ++n) {
        dropOn("color_" + std::to_string(n), "dropzone_1");
        dropOn("white_" + std::to_string(n), "dropzone_2");
    }
}

void LaundryWorld::loadAndStart() {
    const int k = wash().washingInstance;
    // Only the first load finds the door shut; after unloading the colours it stays open.
    if (k == 1) tap("door");
    dropOn("drag_" + std::to_string(k), "zone");
    tap("door");
    tap("tray");
    // Bottle 3 serves both loads and comes first; the load's own bottle is enabled only once 3 is
    // back on its shelf.
    for (int bottle : {3, k}) {
        dropOn("detergent_" + std::to_string(bottle), "trayzone");
        frames(Wash::PouringTicks + FlightFrames);
    }
    tap("tray");
    tap("button");
}

void LaundryWorld::waitForWash() {
    // The hint stands at 10 during the first wash and 20 during the second; the frame limit ends
    // the loop if the timer never does.
    for (int s = 0; s < Wash::WashTicks * 30 + 2 && wash().hint->currentFrame() % 10 == 0; ++s) frame();
}

void LaundryWorld::unload() {
    const int k = wash().washingInstance;
    tap("door");
    dropOn("clean_" + std::to_string(k), "dropzone_" + std::to_string(k));
}

void LaundryWorld::toDrying() {
    sortAll();
    loadAndStart();
    waitForWash();
    unload();
    loadAndStart();
    waitForWash();
    unload();
    tap("next");
}

int LaundryWorld::hangOne() {
    // Read before the pegs go on, since the second peg moves the game on to another garment.
    const int n = wash().currentGarment();
    const std::string place = "clothes/clothing_" + std::to_string(n);
    dropOn("drag_item", place);
    DisplayObject& marks = at("clothes/pin_" + std::to_string(n));
    Point p = marks.parent()->localToGlobal({marks.x(), marks.y()});
    drop("drag_pin", p.x - 44, p.y);
    drop("drag_pin", p.x + 44, p.y);
    frames(FlightFrames);  // the basket's hotspot, unseen, is back from the line
    return n;
}

}  // namespace pv::test
