// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// BallField: the balls on the field (the field list, in creation order, the ball waiting in
// the cannon included) and the searches over them:
//   - matchGroup: the shot ball and every ball of its colour reached from it through
//     centres closer than 40;
//   - dropUnattached: with no anchor (a ball at y 0 or above) every ball goes; otherwise the
//     balls not linked to an anchor through centres closer than 41 go;
//   - colour table: which colours are on the field.
// A ball taken off the field leaves the ball layer and is killed.
#pragma once

#include <array>
#include <vector>

#include "activities/bubbles/ball/Ball.h"

namespace pv::activities::bubbles {

class BallField {
public:
    explicit BallField(Clip& body) : body_(body) {}

    Clip& body() { return body_; }
    const std::vector<BallPtr>& balls() const { return balls_; }
    bool empty() const { return balls_.empty(); }

    // A new ball of the colour at a point, appended to the field.
    BallPtr add(int color, Point at);
    void remove(const std::vector<Ball*>& gone);
    // Every ball off the layer and killed; the layer emptied of anything else too.
    void clear();

    void clearChecked();
    std::vector<Ball*> matchGroup(Ball& shot);
    void dropUnattached();
    // Every ball down by dy.
    void shiftDown(double dy);
    // Centres of every ball but one (the ball in flight).
    std::vector<Point> centresExcept(const Ball* except) const;
    // Whether a ball other than `except` lies strictly below y.
    bool anyBelow(double y, const Ball* except) const;

    // Per colour index, whether a ball of that colour is on the field.
    using ColorTable = std::array<bool, Ball::NumColors>;
    ColorTable colorsPresent() const;

private:
    Clip& body_;
    std::vector<BallPtr> balls_;
};

}  // namespace pv::activities::bubbles
