// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/BubblesWorld.h"

#include <gtest/gtest.h>

#include "engine/art/ArtLoader.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "host/ObjectPath.h"
#include "host/Registration.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace pv::test {

BubblesWorld::BubblesWorld(std::uint64_t seed, const std::function<void()>& beforeStart) {
    // Data and Sounds are static state that outlives a world, so a test would otherwise start with
    // what the previous one left.
    Data::reset();
    Sounds::reset();
    if (beforeStart) beforeStart();
    rt_ = std::make_unique<Runtime>(seed);
    Services& s = rt_->services();
    auto sound = std::make_unique<HeadlessSound>(*rt_, POSY_ART_DIR);
    // The service takes ownership below; this plain pointer stays for plays() and is good only
    // while the runtime keeps that sound object.
    sound_ = sound.get();
    s.sound = std::move(sound);
    s.stores = std::make_unique<StoreService>(data_.path(), s.trace);
    // Classes come first because the art loader is handed their names.
    registerGameClasses(rt_->classes());
    ArtLoadResult loaded = loadArtDirectory(POSY_ART_DIR, rt_->art(), rt_->classes().names());
    if (!loaded.ok) throw std::runtime_error("shipped art: " + loaded.error);
    root_ = std::make_shared<Clip>();
    rt_->stage().addChild(root_);
    holder_ = std::dynamic_pointer_cast<bubbles::BubblesHolder>(rt_->instantiate("BubblesGame"));
    if (!holder_ || !holder_->game()) throw std::runtime_error("BubblesGame made no game");
    holder_->setName("bubbles_mc");
    root_->addChild(holder_);
}

BubblesWorld::~BubblesWorld() { Sounds::reset(); }

void BubblesWorld::layOut(const std::vector<BallAt>& balls, int shot) {
    bubbles::BallField& field = game().field();
    field.clear();
    for (const BallAt& b : balls) field.add(b.color, {b.x, b.y});
    game().setCannonBall(shot);
}

void BubblesWorld::shoot(double x, double y) {
    game().cannon().aimAt({x, y});
    game().cannon().fire();
    for (int i = 0; i < 300 && game().flying(); ++i) frame();
    // A fatal assertion returns from this helper only, so the calling test carries on after a
    // failure.
    ASSERT_FALSE(game().flying()) << "the shot did not come to rest";
}

void BubblesWorld::pointer(PointerAction action, double x, double y) {
    auto area = holder_->child("mainMovie");
    Point p = area->localToGlobal({x, y});
    rt_->stage().queuePointer(action, p.x, p.y);
}

void BubblesWorld::press(const DisplayObject& obj) {
    Rect b = obj.boundsInStage();
    rt_->stage().queuePointer(PointerAction::Down, b.x + b.width / 2, b.y + b.height / 2);
    frame();
}

int BubblesWorld::plays(const std::string& asset) const {
    int n = 0;
    for (const auto& r : sound_->records()) n += r.asset == asset;
    return n;
}

DisplayObjectPtr BubblesWorld::child(const std::string& path) const {
    return findByPath(rt_->stage(), "bubbles_mc/" + path);
}

std::vector<BallAt> BubblesWorld::balls() {
    std::vector<BallAt> out;
    for (const auto& b : game().field().balls()) out.push_back({b->color(), b->x(), b->y()});
    return out;
}

}  // namespace pv::test
