// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A bubble shooter on the shipped art: a Runtime with the headless sound, stores in a temporary
// directory, every class registered, and the holder clip "BubblesGame" under a plain root clip
// on the stage. Fields are laid out by hand through the game's field, and shots are aimed in
// play-area coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/bubbles/BubblesHolder.h"
#include "engine/Runtime.h"
#include "host/HeadlessSound.h"
#include "support/FrameStep.h"
#include "support/TempDir.h"

namespace pv::test {

namespace bubbles = pv::activities::bubbles;

struct BallAt {
    int color;
    double x, y;
};

// Frames and clicks at objects come from WorldSteps.
class BubblesWorld : public WorldSteps<BubblesWorld> {
public:
    // beforeStart runs after the game state's reset, before the game is made.
    explicit BubblesWorld(std::uint64_t seed = 1, const std::function<void()>& beforeStart = {});
    ~BubblesWorld();

    Runtime& rt() { return *rt_; }
    bubbles::BubblesHolder& holder() { return *holder_; }
    bubbles::Bubbles& game() { return *holder_->game(); }
    std::shared_ptr<bubbles::BubblesHolder> holderPtr() const { return holder_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    // Replaces the field with these balls (in this order) and loads the cannon with `shot`.
    void layOut(const std::vector<BallAt>& balls, int shot);
    // Aims at a play-area point and fires, then flies the ball until it rests (at most 10 s).
    void shoot(double x, double y);
    // Pointer input at a play-area point, delivered at the next frame.
    void pointer(PointerAction action, double x, double y);
    // Pointer down on an object, delivered by the frame this makes.
    void press(const DisplayObject& obj);

    int plays(const std::string& asset) const;
    DisplayObjectPtr child(const std::string& path) const;
    // Every ball of the field, as (colour, x, y), in field order.
    std::vector<BallAt> balls();

private:
    TempDir data_;
    std::unique_ptr<Runtime> rt_;
    HeadlessSound* sound_ = nullptr;
    std::shared_ptr<Clip> root_;
    std::shared_ptr<bubbles::BubblesHolder> holder_;
};

}  // namespace pv::test
