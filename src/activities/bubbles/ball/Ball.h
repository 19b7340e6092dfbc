// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Ball: one ball of the bubble field, a display object in the ball layer placed at its
// centre in the play area's coordinates. Its only child is its art, an instance of the asset
// clip "mcBall" stopped at frame color + 1 (one frame per colour), so a dump of the display
// list shows every ball's position and colour.
#pragma once

#include <memory>

#include "engine/display/Clip.h"

namespace pv::activities::bubbles {

class Ball : public Clip {
public:
    static constexpr const char* ArtSymbol = "mcBall";
    static constexpr int NumColors = 10;

    // A ball of the colour (0 to 9), added to the ball layer at once; its art comes from the
    // layer's runtime.
    static std::shared_ptr<Ball> create(Clip& body, int color);
    Ball(Runtime& runtime, int color);

    int color() const { return color_; }
    const DisplayObjectPtr& target() const { return target_; }
    bool checked = false;  // visited mark of the field searches

    // Hides the ball and drops its art. Called once the ball is off the ball layer and out
    // of the field; a killed ball is not used again.
    void kill();

private:
    int color_;
    DisplayObjectPtr target_;
};

using BallPtr = std::shared_ptr<Ball>;

}  // namespace pv::activities::bubbles
