// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Test helpers for the laundry: the shell's test world on the shipped art (its sounds, the
// advert simulator when asked for) showing the laundry's root frame, pointer gestures at the
// laundry's children, and the game's steps played the way a child plays them, so that a test
// can start at the step it is about.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "activities/laundry/Wash.h"
#include "engine/platform/Config.h"
#include "shell/ShellFixture.h"

namespace pv::test {

class LaundryWorld : public World {
public:
    static constexpr int LaundryFrame = 11;
    // Frames a missed or returning item takes to fly back (0.5 s), with one to spare.
    static constexpr int FlightFrames = 16;

    explicit LaundryWorld(std::optional<AdsMode> ads = std::nullopt, std::uint64_t seed = 1);

    Clip& root() { return *root_; }
    activities::laundry::Wash& wash();
    DisplayObject& at(const std::string& path);  // a child of the laundry, by path ("clothes/pin_3")
    Clip& clipAt(const std::string& path);
    // Playbacks of a sound asset since the laundry began (the shell's own are not counted).
    long playCount(const std::string& asset);

    void tap(const std::string& path);  // a child of the laundry
    void tapOnStage(const std::string& path);
    // Presses the item, moves it so that its registration point lies at (x, y), releases.
    void drop(const std::string& path, double x, double y);
    void dropOn(const std::string& path, const std::string& place);

    // The steps of the game, from where the previous one left it.
    void sortAll();
    // From "open the door" (colours) or "put the whites in" to the machine running.
    void loadAndStart();
    // The running wash to its end by the timer.
    void waitForWash();
    // From "open the door" after a wash to the clean load in its basket.
    void unload();
    void toDrying();
    // Hangs the garment the basket gives now, with its two pegs.
    int hangOne();

private:
    ClipPtr root_;
    std::size_t soundsBefore_ = 0;
};

}  // namespace pv::test
