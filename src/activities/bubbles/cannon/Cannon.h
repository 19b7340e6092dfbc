// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Cannon: turns the play area's "mcCannon" towards the pointer and fires on a click.
//
// While active, each pointer move over the play area records the pointer and the pivot (the
// cannon's position when the Cannon was made) and turns the cannon to point at the pointer
// (its art points up at rotation 0). A click while loaded aims at the click's own position
// first (so a click with no move before it, as a tap on a touch screen, aims where it
// lands), then clears `loaded`, announces "fireCannon" with the rotation and plays "pipe"
// from frame 2. With the pointer exactly on the pivot there is no direction: the cannon
// keeps its last rotation and its last recorded points.
//
// The aim is kept at least MinAimDegrees above the horizontal: a pointer lower than that
// (level with the pivot, or below it) is turned up about the pivot to that angle on its own
// side, at the same distance. A flatter shot would zig-zag between the walls for many
// seconds with the cannon locked. A pointer straight above or below the pivot stays as it is.
#pragma once

#include <utility>

#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/geom.h"

namespace pv {
class Scope;
}

namespace pv::activities::bubbles {

class Cannon : public EventDispatcher {
public:
    static constexpr double MinAimDegrees = 10;

    // The play area holds "mcCannon"; its subscriptions go through the scope.
    Cannon(Container& playArea, Scope& scope);

    void activate();
    void deactivate();
    // The recorded pointer and pivot, pointer first (both the origin before any aim).
    std::pair<Point, Point> getLinePoints() const { return {pointer_, pivotSeen_}; }
    bool loaded() const { return loaded_; }
    void setLoaded(bool v) { loaded_ = v; }
    double xPos() const;
    double yPos() const;

    // A pointer position in the play area's coordinates.
    void aimAt(Point p);
    // The point the cannon aims at for a pointer at p: p itself, or p turned up about the
    // pivot to the lowest aim allowed.
    static Point raisedAim(Point p, Point pivot);
    void fire();

private:
    Container& playArea_;
    Scope& scope_;
    std::shared_ptr<Clip> clip_;
    Point pivot_;
    Point pointer_;
    Point pivotSeen_;
    bool aimed_ = false;
    bool loaded_ = false;
    Subscription moves_, clicks_;
};

}  // namespace pv::activities::bubbles
