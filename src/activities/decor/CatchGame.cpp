/*
 * Runs a catch game from a per-tick refresh. The create function gathers the art pieces, start
 * subscribes to the pointer and the tick, and refresh then moves the rabbit, counts towards the
 * next item and moves or settles the falling ones. The frame of loader_ is the progress itself,
 * with no separate score: a catch steps it or sends it back, and its last frame stops the game and
 * calls onFull_.
 */
#include "activities/decor/CatchGame.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/display/Stage.h"
#include "engine/platform/Services.h"
#include "engine/time/Scope.h"
#include "kit/Sounds.h"

namespace pv::activities::decor {

namespace {

void traceLine(Clip& screen, const std::string& text) {
    if (Runtime* rt = screen.runtime()) rt->services().trace.line(text);
}

}  // namespace

std::unique_ptr<CatchGame> CatchGame::create(Clip& screen, Container& panel, std::function<void()> onFull) {
    std::unique_ptr<CatchGame> game(new CatchGame(screen, std::move(onFull)));
    game->holder_ = panel.childAs<Container>("holder");
    game->loader_ = panel.childAs<Clip>("loader_mc");
    game->stars_ = panel.childAs<Clip>("stars");
    game->bucket_ = panel.childAs<Container>("bucket_mc");
    auto rabbit = panel.childAs<Container>("rabbit_mc");
    game->rabbit_ = rabbit;
    if (rabbit) game->basket_ = rabbit->childAs<Clip>("m");
    std::string missing;
    // Gathers every absent piece first, so that one trace line names them all. A missing rabbit_mc
    // leaves basket_ null and so is reported as "rabbit_mc/m".
    for (auto [part, present] : {std::pair{"holder", bool(game->holder_)}, {"loader_mc", bool(game->loader_)},
                                 {"stars", bool(game->stars_)}, {"bucket_mc", bool(game->bucket_)},
                                 {"rabbit_mc/m", bool(game->basket_)}}) {
        if (!present) missing += std::string(missing.empty() ? "" : ", ") + "\"" + part + "\"";
    }
    if (!missing.empty()) {
        traceLine(screen, "art: \"" + panel.name() + "\" lacks " + missing + ": no catch game");
        return nullptr;
    }
    game->loader_->gotoAndStop(1);
    game->stars_->gotoAndStop(1);
    // Alpha 0 keeps the bucket unseen while refresh still tests the items against it.
    game->bucket_->setAlpha(0);
    game->basket_->gotoAndStop(1);
    return game;
}

void CatchGame::start() {
    if (auto mc = bucket_->childAs<Clip>("mc")) mc->gotoAndStop(1);
    if (Stage* stage = screen_.stage()) {
        move_ = screen_.scope().listen(*stage, events::PointerMove,
                                       [this](Event&) { bucket_->setX(screen_.pointerLocal().x); });
    }
    items_.clear();
    period_ = SpawnPeriod;
    running_ = true;
    tick_ = screen_.scope().onTick([this] { refresh(); });
}

void CatchGame::stop() {
    // Ends the subscriptions only: items still falling stay in items_ and on the holder.
    running_ = false;
    tick_.cancel();
    move_.cancel();
}

void CatchGame::refresh() {
    rabbit_->setX(bucket_->x());
    // Ticks 1 to 40 raise the counter from 0 to 40; tick 41 finds it equal to the period and
    // spawns.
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
        // When a catch fills the loader, stop clears running_, so the items after it still move
        // but are not tested for a catch.
        if (running_ && item->hitTestObject(*bucket_)) {
            caught(item);
        } else if (item->y() > GoneBelowY) {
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
    item->setPosition(SpawnX + rt->random().next() * SpawnWidth, SpawnY);
    int kinds = item->totalFrames();
    // With 5 kinds, a random value of 0.5 gives 1 + int(2.5) = frame 3; the min keeps a value of 1
    // from asking for frame 6.
    item->gotoAndStop(std::min(kinds, 1 + static_cast<int>(rt->random().next() * kinds)));
    holder_->addChild(item);
    items_.push_back(item);
}

void CatchGame::caught(const ClipPtr& item) {
    remove(item);
    if (item->currentFrame() == item->totalFrames()) {
        // Only the loader goes back; the basket keeps its frame.
        loader_->gotoAndStop(1);
        return;
    }
    stars_->setPosition(item->x() + StarsDx, item->y() + StarsDy);
    stars_->gotoAndPlay(2);
    Sounds::playBellSound();
    loader_->nextFrame();
    basket_->nextFrame();
    if (loader_->currentFrame() == loader_->totalFrames()) {
        stop();
        // This call comes from inside the loop in refresh, which goes on using items_ afterwards,
        // so the callback must not destroy the game.
        if (onFull_) onFull_();
    }
}

void CatchGame::remove(const ClipPtr& item) { holder_->removeChild(item.get()); }

void CatchGame::declare(ArtNeeds& needs, const std::string& panel) {
    for (const char* part : {"holder", "loader_mc", "stars", "bucket_mc/mc", "rabbit_mc/m"}) {
        needs.child(panel + "/" + part);
    }
}

}  // namespace pv::activities::decor
