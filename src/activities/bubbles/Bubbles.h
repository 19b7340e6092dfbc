// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Bubbles: the bubble shooter's controller, made by the holder clip on its frame 1 with the
// holder, its play area "mainMovie" and the play area's ball layer "mcBody" (the cannon is
// the play area's "mcCannon"). It wires
// the holder's children and starts level 1 at once; everything it subscribes goes through
// the holder's scope, so leaving the holder's frame ends the game.
//
// A shot: the ball flies (ShotFlight) until it comes to rest; then, in the same tick, its
// colour group of 3 or more vanishes (otherwise the shot counts as one without effect, and
// the fifth in a row pushes the field down a row and adds a new top row); balls no longer
// hanging from the top edge drop; an empty field wins the level; otherwise the cannon is
// loaded with a colour still on the field, and a resting ball below y 292 ends the game.
//
// For the eye only: each ball of a match leaves a pop ("BubblesPop") in the play area's
// "mcPops", and "mcRowMeter" on the holder shows how many shots without effect have been
// made towards the next row (its frame is that number + 1). Both are optional in the art.
//
// After the idle time without a touch the kit's hand taps at the lowest ball of the cannon
// ball's colour (where a tap sends the shot), or at the end panel's restart button.
#pragma once

#include <memory>
#include <vector>

#include "activities/bubbles/BallField.h"
#include "activities/bubbles/ShotFlight.h"
#include "activities/bubbles/cannon/Cannon.h"
#include "activities/bubbles/levels/LevelInfo.h"
#include "engine/display/Clip.h"
#include "kit/IdleHint.h"

namespace pv::activities::bubbles {

class Bubbles {
public:
    static constexpr int MaxNoEffect = 5;  // shots without a match before a new row
    static constexpr double StartScale = 0.2;
    static constexpr double GrowStep = 0.1;
    static constexpr const char* PopSymbol = "BubblesPop";

    Bubbles(Clip& holder, Container& playArea, Clip& body);
    Bubbles(const Bubbles&) = delete;
    Bubbles& operator=(const Bubbles&) = delete;

    // Back to level 1 with a fresh field (a ball in flight is dropped with the old one).
    void restart();

    int level() const { return level_; }
    const LevelInfo& levelInfo() const { return levelInfo_; }
    BallField& field() { return *tabBalls_; }
    Cannon& cannon() { return *cannon_; }
    // The ball in the cannon or in flight; nullptr after game over.
    Ball* activeBall() const { return activeBall_.get(); }
    bool flying() const { return flight_.active(); }
    int noEffectShots() const { return noeffect_; }
    bool gameIsOver() const { return over_; }
    const BallField::ColorTable& colorsDone() const { return colorsDone_; }
    // Fixtures: the ball waiting in the cannon is replaced by one of this colour.
    void setCannonBall(int color);

    // What the hint taps at now (the holder's coordinates).
    IdleHint::Gesture nextMove() const;
    IdleHint& idleHint() { return idle_; }

    // A colour index from 0 to numColors - 1: round(u * (numColors - 1)), halves up.
    static int drawColor(double u, int numColors);

private:
    void drawLevel();
    void loadCannon();
    void newCannonBall(int color);
    void fireCannon();
    void tick();
    void land(Ball& shot);
    void addRow();
    void levelWon();
    void gameOver();
    void showLevel(int level);
    void showRowMeter();
    void popAt(const Ball& ball);
    void retirePops();
    int randomColor();

    Clip& holder_;
    Container& playArea_;
    IdleHint idle_;
    std::unique_ptr<BallField> tabBalls_;
    std::unique_ptr<Cannon> cannon_;
    DisplayObjectPtr mcEnd_;
    std::shared_ptr<Clip> pops_;
    std::shared_ptr<Clip> rowMeter_;
    std::vector<ClipPtr> popping_;
    int level_ = 1;
    LevelInfo levelInfo_;
    BallField::ColorTable colorsDone_{};
    int noeffect_ = 0;
    BallPtr activeBall_;
    BallPtr growing_;
    ShotFlight flight_;
    bool over_ = false;
};

}  // namespace pv::activities::bubbles
