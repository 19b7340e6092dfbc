// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// CatchGame: a catch mini-game in a panel clip of a screen (its "minigame_mc"). A catcher
// ("bucket_mc") follows the pointer's x; items of the asset clip "Collectable" fall into the
// layer "holder". A good item caught fills the progress clip "loader_mc" and the catcher's
// fill clip by one frame, with a burst of "stars" and the bell; the bad item (the clip's last
// frame) empties "loader_mc" (and, where the game says so, the fill clip, with a sound). When
// "loader_mc" reaches its last frame the game stops and calls its end, in that same tick.
//
// Items: the first falls on the game's 41st tick, then one every 41 ticks, at
// x = 100 + u * spawn width, y = -100 (panel coordinates) on a random frame; each moves 7 down
// every tick and goes once caught or below the game's bottom line.
//
// What differs between the games using it is its CatchSettings.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class ArtNeeds;

struct CatchSettings {
    double spawnWidth = 1180;
    double goneBelowY = 850;
    // The catcher's x is held within [minX, maxX] when clamped.
    bool clampBucket = false;
    double minX = 0, maxX = 0;
    // The child of the catcher whose bounds catch ("" the catcher itself).
    std::string catchArea;
    // The clip that moves on a frame per good catch (a path in the panel).
    std::string fill = "bucket_mc/anim";
    // A bad catch: whether the fill clip goes back to frame 1 too, and the sound (none: silent).
    bool badEmptiesFill = true;
    void (*badSound)(Runtime*) = nullptr;
    // A panel child that follows the catcher's x at every tick ("" none), and whether the
    // catcher itself is invisible (only its follower shows).
    std::string follower;
    bool catcherHidden = false;
};

class CatchGame {
public:
    static constexpr int SpawnPeriod = 40;
    static constexpr double FallStep = 7;
    static constexpr double SpawnX = 100;
    static constexpr double SpawnY = -100;
    static constexpr double StarsDx = -60;
    static constexpr double StarsDy = -40;
    static constexpr const char* ItemSymbol = "Collectable";

    // The game on `panel` (the screen's "minigame_mc"), its pieces at their first frames;
    // nullptr, with a trace line naming what is missing, when the panel lacks a piece.
    static std::unique_ptr<CatchGame> create(Clip& screen, Container& panel, CatchSettings settings,
                                             std::function<void()> onFull);

    // Starts the game: the catcher's "mc" to frame 1, the catcher following the pointer, no
    // items, a refresh every tick.
    void start();
    // Stops the ticks and the pointer following.
    void stop();
    // One tick of the game.
    void refresh();

    bool running() const { return running_; }
    const std::vector<ClipPtr>& items() const { return items_; }
    const CatchSettings& settings() const { return settings_; }

    // What the game looks up in `panel` (a path in the screen's clip).
    static void declare(ArtNeeds& needs, const std::string& panel, const CatchSettings& settings);

private:
    CatchGame(Clip& screen, CatchSettings settings, std::function<void()> onFull)
        : screen_(screen), settings_(std::move(settings)), onFull_(std::move(onFull)) {}
    void moveBucket();
    void spawn();
    // A caught item (already out of the list): the bad one empties the progress, a good one
    // fills it by one and ends the game when it is full.
    void caught(const ClipPtr& item);
    void remove(const ClipPtr& item);

    Clip& screen_;
    CatchSettings settings_;
    std::function<void()> onFull_;
    std::shared_ptr<Container> holder_;
    ClipPtr loader_, stars_, fill_;
    std::shared_ptr<Container> bucket_;
    DisplayObjectPtr catchArea_, follower_;
    std::vector<ClipPtr> items_;
    int counter_ = 0;
    int period_ = SpawnPeriod;
    bool running_ = false;
    Subscription tick_, move_;
};

}  // namespace pv
