// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/CatchGame.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/display/ChildPath.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Sounds.h"

namespace pv {

namespace {

// A child by a path of names ("rabbit_mc/m").
DisplayObjectPtr find(Container& from, const std::string& path) {
    DisplayObjectPtr at;
    Container* box = &from;
    for (const std::string& name : splitChildPath(path)) {
        at = box ? box->child(name) : nullptr;
        if (!at) return nullptr;
        // An object that is no container leaves this null, which fails the lookup only if another
        // name follows; the last object may be of any type.
        box = dynamic_cast<Container*>(at.get());
    }
    return at;
}

}  // namespace

std::unique_ptr<CatchGame> CatchGame::create(Clip& screen, Container& panel, CatchSettings settings,
                                             std::function<void()> onFull) {
    std::unique_ptr<CatchGame> game(new CatchGame(screen, std::move(settings), std::move(onFull)));
    const CatchSettings& s = game->settings_;
    game->holder_ = panel.childAs<Container>("holder");
    game->loader_ = panel.childAs<Clip>("loader_mc");
    game->stars_ = panel.childAs<Clip>("stars");
    game->bucket_ = panel.childAs<Container>("bucket_mc");
    game->fill_ = std::dynamic_pointer_cast<Clip>(find(panel, s.fill));
    // With no catch area named, the whole bucket catches.
    if (game->bucket_) game->catchArea_ = s.catchArea.empty() ? game->bucket_ : game->bucket_->child(s.catchArea);
    if (!s.follower.empty()) game->follower_ = panel.child(s.follower);
    std::string missing;
    auto check = [&missing](const std::string& part, bool present) {
        if (!present) missing += std::string(missing.empty() ? "" : ", ") + "\"" + part + "\"";
    };
    check("holder", bool(game->holder_));
    check("loader_mc", bool(game->loader_));
    check("stars", bool(game->stars_));
    check("bucket_mc", bool(game->bucket_));
    check(s.fill, bool(game->fill_));
    if (game->bucket_ && !s.catchArea.empty()) check("bucket_mc/" + s.catchArea, bool(game->catchArea_));
    if (!s.follower.empty()) check(s.follower, bool(game->follower_));
    if (!missing.empty()) {
        AppLink::trace(screen, "art: \"" + panel.name() + "\" lacks " + missing + ": no catch game");
        return nullptr;
    }
    game->loader_->gotoAndStop(1);
    game->stars_->gotoAndStop(1);
    if (s.catcherHidden) game->bucket_->setAlpha(0);
    game->fill_->gotoAndStop(1);
    return game;
}

void CatchGame::start() {
    if (auto mc = bucket_->childAs<Clip>("mc")) mc->gotoAndStop(1);
    if (Stage* stage = screen_.stage()) {
        move_ = screen_.scope().listen(*stage, events::PointerMove, [this](Event&) { moveBucket(); });
    }
    items_.clear();
    period_ = SpawnPeriod;
    running_ = true;
    tick_ = screen_.scope().onTick([this] { refresh(); });
}

void CatchGame::stop() {
    running_ = false;
    tick_.cancel();
    move_.cancel();
}

// moveBucket: the catcher's x is the pointer's, in the panel's coordinates.
void CatchGame::moveBucket() {
    double x = bucket_->parent() ? bucket_->parent()->pointerLocal().x : screen_.pointerLocal().x;
    // std::clamp requires minX to be no greater than maxX.
    if (settings_.clampBucket) x = std::clamp(x, settings_.minX, settings_.maxX);
    bucket_->setX(x);
}

void CatchGame::refresh() {
    if (follower_) follower_->setX(bucket_->x());
    // The counter passes through 0 to period_ inclusive, so a period of 10 spawns every 11 ticks.
    // A new item joins the list before the move below and takes its first step in the same tick.
    if (counter_ == period_) {
        spawn();
        counter_ = 0;
    } else {
        ++counter_;
    }
    // Every item moves once, also those after one that is caught or removed in this tick: the
    // list is rebuilt from the items that stay.
    std::vector<ClipPtr> falling = std::move(items_);
    items_.clear();
    for (const ClipPtr& item : falling) {
        item->setY(item->y() + FallStep);
        // A catch earlier in this loop can fill the loader and clear running_; the remaining items
        // still take this step but can no longer be caught. The catch test comes first, so an item
        // touching the catch area counts even below the limit.
        if (running_ && item->hitTestObject(*catchArea_)) {
            caught(item);
        } else if (item->y() > settings_.goneBelowY) {
            remove(item);
        } else {
            items_.push_back(item);
        }
    }
}

void CatchGame::spawn() {
    Runtime* rt = screen_.runtime();
    if (!rt) return;
    auto item = std::dynamic_pointer_cast<Clip>(rt->instantiate(ItemSymbol));
    if (!item) return;  // the runtime traced the unknown symbol
    item->setPosition(SpawnX + rt->random().next() * settings_.spawnWidth, SpawnY);
    int kinds = item->totalFrames();
    // Each frame is one kind of item: with 4 frames, a draw of 0.5 gives frame 3. The min keeps a
    // draw of 1 from going past the last frame.
    item->gotoAndStop(std::min(kinds, 1 + static_cast<int>(rt->random().next() * kinds)));
    holder_->addChild(item);
    items_.push_back(item);
}

void CatchGame::caught(const ClipPtr& item) {
    remove(item);
    if (item->currentFrame() == item->totalFrames()) {
        loader_->gotoAndStop(1);
        if (settings_.badEmptiesFill) fill_->gotoAndStop(1);
        if (settings_.badSound) settings_.badSound(screen_.runtime());
        return;
    }
    stars_->setPosition(item->x() + StarsDx, item->y() + StarsDy);
    stars_->gotoAndPlay(2);
    Sounds::playBellSound(screen_.runtime());
    loader_->nextFrame();
    fill_->nextFrame();
    if (loader_->currentFrame() == loader_->totalFrames()) {
        stop();
        if (onFull_) onFull_();
    }
}

void CatchGame::remove(const ClipPtr& item) { holder_->removeChild(item.get()); }

void CatchGame::declare(ArtNeeds& needs, const std::string& panel, const CatchSettings& settings) {
    // Keep these paths in step with the lookups in create(); bucket_mc/mc is also declared here,
    // though start() tolerates its absence.
    for (const std::string& part : {std::string("holder"), std::string("loader_mc"), std::string("stars"),
                                    std::string("bucket_mc/mc"), settings.fill}) {
        needs.child(panel + "/" + part);
    }
    if (!settings.catchArea.empty()) needs.child(panel + "/bucket_mc/" + settings.catchArea);
    if (!settings.follower.empty()) needs.child(panel + "/" + settings.follower);
}

}  // namespace pv
