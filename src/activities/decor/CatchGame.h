// CatchGame: the catch mini-game inside the dress-up game's panel "minigame_mc". The rabbit
// ("rabbit_mc") follows an invisible catching area ("bucket_mc") that follows the pointer's x;
// items of the asset clip "Collectable" fall into the layer "holder". A good item caught
// fills the progress clip "loader_mc" and the rabbit's basket "m" by one frame, with a burst of
// "stars" and the bell; the bad item (the clip's last frame) empties "loader_mc" silently.
// When "loader_mc" reaches its last frame the game calls its end.
//
// Items: the first falls on the game's 41st tick, then one every 41 ticks, at
// x = 100 + u * 1180, y = -100 on a random frame; each moves 7 down every tick and goes once
// caught or below y 850.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::decor {

class CatchGame {
public:
    static constexpr int SpawnPeriod = 40;
    static constexpr double FallStep = 7;
    static constexpr double SpawnX = 100;
    static constexpr double SpawnWidth = 1180;
    static constexpr double SpawnY = -100;
    static constexpr double GoneBelowY = 850;
    static constexpr double StarsDx = -60;
    static constexpr double StarsDy = -40;
    static constexpr const char* ItemSymbol = "Collectable";

    // The game on `panel` (the screen's "minigame_mc"), its pieces at their first frames;
    // nullptr, with a trace line naming what is missing, when the panel lacks a piece.
    static std::unique_ptr<CatchGame> create(Clip& screen, Container& panel, std::function<void()> onFull);

    // Starts the game: the bucket's "mc" to frame 1, the bucket following the pointer, no
    // items, a refresh every tick.
    void start();
    // Stops the ticks and the pointer following.
    void stop();
    // One tick of the game.
    void refresh();

    bool running() const { return running_; }
    const std::vector<ClipPtr>& items() const { return items_; }

    static void declare(ArtNeeds& needs, const std::string& panel);

private:
    CatchGame(Clip& screen, std::function<void()> onFull) : screen_(screen), onFull_(std::move(onFull)) {}
    void spawn();
    // A caught item (already out of the list): the bad one empties the progress, a good one
    // fills it by one and ends the game when it is full.
    void caught(const ClipPtr& item);
    void remove(const ClipPtr& item);

    Clip& screen_;
    std::function<void()> onFull_;
    std::shared_ptr<Container> holder_;
    ClipPtr loader_, stars_, basket_;
    std::shared_ptr<Container> bucket_;
    DisplayObjectPtr rabbit_;
    std::vector<ClipPtr> items_;
    int counter_ = 0;
    int period_ = SpawnPeriod;
    bool running_ = false;
    Subscription tick_, move_;
};

}  // namespace pv::activities::decor
