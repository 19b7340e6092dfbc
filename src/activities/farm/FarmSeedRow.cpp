// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/farm/FarmSeedRow.h"

#include "activities/farm/FarmDays.h"
#include "engine/art/ArtContract.h"
#include "engine/time/Scope.h"
#include "kit/IndexedName.h"

namespace pv::activities::farm {

namespace {

std::string seedName(int i) {
    std::string name = "s";
    name += std::to_string(i);
    name += "_button";
    return name;
}

TweenProps toY(double y) {
    TweenProps p;
    p.y = y;
    return p;
}

}  // namespace

FarmSeedRow::FarmSeedRow(const Container& farm) : frame_(farm.child("s_frame")) {
    for (int i = 1; i <= FarmDays::Crops; ++i) {
        seeds_.push_back(farm.child(seedName(i)));
        // The empty entry keeps both lists in step, so index i - 1 serves bag and lock alike.
        locks_.push_back(i >= FirstLockable ? farm.child(IndexedName::make("lock_", i)) : nullptr);
    }
}

void FarmSeedRow::hide() {
    auto drop = [](const DisplayObjectPtr& obj) {
        if (obj) obj->setY(obj->y() + Drop);
    };
    drop(frame_);
    for (const auto& seed : seeds_) drop(seed);
    for (const auto& lock : locks_) drop(lock);
}

void FarmSeedRow::open(Scope& scope, int seedKinds) {
    if (frame_) scope.tween(*frame_, SlideSeconds, toY(frame_->y() - Drop), ease::backOut);
    for (int i = 1; i <= FarmDays::Crops; ++i) {
        const DisplayObjectPtr& seed = seeds_[static_cast<std::size_t>(i - 1)];
        if (!seed) continue;
        double y = seed->y() - Drop;
        double delay = StaggerSeconds * i;
        scope.tween(*seed, SlideSeconds, toY(y), ease::backOut, {}, delay);
        const DisplayObjectPtr& lock = locks_[static_cast<std::size_t>(i - 1)];
        // The lock goes to its bag's height with the same delay, so the two arrive together. With
        // four seed kinds, locks 5 and 6 rise and locks 3 and 4 stay below.
        if (lock && i > seedKinds) scope.tween(*lock, SlideSeconds, toY(y), ease::backOut, {}, delay);
    }
}

void FarmSeedRow::declare(ArtNeeds& needs) {
    needs.child("s_frame");
    for (int i = 1; i <= FarmDays::Crops; ++i) needs.child(seedName(i));
    needs.indexed("lock_", FirstLockable, FarmDays::Crops);
}

}  // namespace pv::activities::farm
