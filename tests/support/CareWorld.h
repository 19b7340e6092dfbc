// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A care game on the small fixture art (tests/fixtures/art/care): one frame per step kind
// (1 drag, 2 paint, 3 alpha, 4 click tool, 5 find, 6 "done"), a root with the labels "LS",
// "loading" and "game", headless sound on the shipped sounds and a store in a temp directory.
// The fixture game is made as the class given (a room's, or a test's own registered first).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "host/HeadlessSound.h"
#include "kit/care/CareEngine.h"
#include "support/FrameStep.h"
#include "support/TempDir.h"

namespace pv::test {

struct CareWorldOptions {
    std::function<void(ClassRegistry&)> registerExtra;  // the test's own classes
    std::function<void(ArtLibrary&)> editArt;          // changes to the fixture before the game starts
};

// Frames, seconds and pointer actions at game (= stage) points come from WorldSteps.
class CareWorld : public WorldSteps<CareWorld> {
public:
    explicit CareWorld(const std::string& gameClass, CareWorldOptions options = {});
    ~CareWorld();

    Runtime& rt() { return *rt_; }
    HeadlessSound& sound() { return *sound_; }
    Clip& root() { return *root_; }
    CareEngine& game() { return *game_; }
    const CareState& state() const { return game_->state(); }
    DisplayObjectPtr child(const std::string& name) const { return game_->child(name); }
    ClipPtr clip(const std::string& name) const { return game_->childAs<Clip>(name); }

    // Presses the object at its registration point (the fixture's tools and items are drawn
    // around it).
    void downOn(const DisplayObject& obj) { down(obj.x(), obj.y()); }
    void clickOn(const DisplayObject& obj) { click(obj.x(), obj.y()); }

    // Plays the fixture's current step to its end (each frame holds one step kind) and waits
    // until the next step is on screen; false when it does not come within 5 s.
    bool completeStep();

    // Plays of a sound asset so far.
    int plays(const std::string& asset) const;
    bool stateSaved() const;
    bool traced(const std::string& part) const;

private:
    TempDir data_;
    std::unique_ptr<Runtime> rt_;
    HeadlessSound* sound_ = nullptr;
    ClipPtr root_;
    std::shared_ptr<CareEngine> game_;
};

}  // namespace pv::test
