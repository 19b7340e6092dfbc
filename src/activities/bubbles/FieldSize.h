// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FieldSize: the bubble field's measures, in play-area units. Balls are 36 across and sit
// on rows and columns 36 apart; the walls are x = 0 and x = 792 (22 balls); the top edge is
// y = 0; lines are worked out in math coordinates (x, 400 - y), where y grows upwards.
#pragma once

namespace pv::activities::bubbles {

struct FieldSize {
    static constexpr int BallsPerRow = 22;              // balls in a row
    static constexpr double BallWidth = 36;      // ball diameter, and the row and column pitch
    static constexpr double FlipHeight = 400;            // height of the pixel/math flip
    static constexpr double RightWallX = BallsPerRow * BallWidth;  // x of the right wall
    static constexpr double MatchDistance = BallWidth + 4;     // same-colour neighbours: closer than this
    static constexpr double AttachDistance = BallWidth + 5;    // attached neighbours: closer than this
    static constexpr double GameOverY = FlipHeight - 3 * BallWidth;  // a resting ball below this ends the game
};

}  // namespace pv::activities::bubbles
