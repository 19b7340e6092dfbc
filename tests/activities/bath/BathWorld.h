// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The app on the shipped art, sent to the bath game, with the steps played by the pointer:
// the tub filled, "next" tapped, the pouring tool held over the zone, each paint tool swept
// over the box of its step's area.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "activities/bath/BathEngine.h"
#include "shell/ShellFixture.h"

namespace pv::test {

struct BathWorldOptions {
    std::function<void(ClassRegistry&)> registerExtra;  // the test's own classes
    std::function<void(ArtLibrary&)> editArt;          // changes to the shipped art before the start
};

class BathWorld : public World {
public:
    explicit BathWorld(BathWorldOptions options = {});

    activities::bath::BathEngine& game() { return *game_; }
    int step() const { return game_->step(); }
    DisplayObjectPtr child(const std::string& name) const { return game_->child(name); }
    ClipPtr clip(const std::string& name) const { return game_->childAs<Clip>(name); }

    // A press at the centre of the object's stage bounds (as the automation's "press").
    void downOn(const DisplayObject& obj);
    void tap(const std::string& name);
    // A variant button of the step's panel (after the panel has slid in).
    void choose(int variant);
    // With the pointer down, moves over the box of the object, rows `spacing` apart.
    void sweep(const DisplayObject& obj, double spacing = 40);
    // Plays the current step to its end and waits until the next is on screen; false when it
    // does not come.
    bool completeStep();
    // Plays steps until `target` is on screen.
    bool reach(int target);
    // Waits until the step changes (at most `seconds`); false when it does not.
    bool waitForNextStep(double seconds = 15);
    std::size_t plays(const std::string& asset) { return playsOf(asset).size(); }
    // Whether the game state's store has been written.
    bool stateSaved() const;

private:
    ClipPtr root_;
    std::shared_ptr<activities::bath::BathEngine> game_;
};

}  // namespace pv::test
