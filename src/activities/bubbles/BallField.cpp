// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/BallField.h"

#include <algorithm>

#include "activities/bubbles/FieldSize.h"

namespace pv::activities::bubbles {

namespace {

double distanceSquared(const Ball& a, const Ball& b) {
    double dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// Comparing squares spares the root. With limit 40, balls 36 apart pass (1296 < 1600), while
// diagonal neighbours on the grid do not (2592).
bool closer(const Ball& a, const Ball& b, double limit) { return distanceSquared(a, b) < limit * limit; }

}  // namespace

BallPtr BallField::add(int color, Point at) {
    BallPtr ball = Ball::create(body_, color);
    ball->setPosition(at.x, at.y);
    balls_.push_back(ball);
    return ball;
}

// Matches by address and rebuilds the list, so the remaining balls keep their creation order.
void BallField::remove(const std::vector<Ball*>& gone) {
    if (gone.empty()) return;
    auto isGone = [&](const BallPtr& b) { return std::find(gone.begin(), gone.end(), b.get()) != gone.end(); };
    std::vector<BallPtr> kept;
    kept.reserve(balls_.size());
    for (BallPtr& b : balls_) {
        if (isGone(b)) {
            body_.removeChild(b.get());
            b->kill();
        } else {
            kept.push_back(std::move(b));
        }
    }
    balls_ = std::move(kept);
}

void BallField::clear() {
    for (BallPtr& b : balls_) {
        body_.removeChild(b.get());
        b->kill();
    }
    balls_.clear();
    body_.removeAllChildren();
}

void BallField::clearChecked() {
    for (BallPtr& b : balls_) b->checked = false;
}

std::vector<Ball*> BallField::matchGroup(Ball& shot) {
    std::vector<Ball*> group{&shot};
    shot.checked = true;
    for (std::size_t i = 0; i < group.size(); ++i) {
        Ball& from = *group[i];
        for (BallPtr& b : balls_) {
            if (b->checked || b->color() != shot.color()) continue;
            if (!closer(from, *b, FieldSize::MatchDistance)) continue;
            b->checked = true;
            group.push_back(b.get());
        }
    }
    return group;
}

void BallField::dropUnattached() {
    clearChecked();
    std::vector<Ball*> reached;
    for (BallPtr& b : balls_) {
        if (b->y() <= 0) {
            b->checked = true;
            reached.push_back(b.get());
        }
    }
    for (std::size_t i = 0; i < reached.size(); ++i) {
        Ball& from = *reached[i];
        for (BallPtr& b : balls_) {
            if (b->checked || !closer(from, *b, FieldSize::AttachDistance)) continue;
            b->checked = true;
            reached.push_back(b.get());
        }
    }
    std::vector<Ball*> gone;
    for (BallPtr& b : balls_) {
        if (!b->checked) gone.push_back(b.get());
    }
    remove(gone);
}

void BallField::shiftDown(double dy) {
    for (BallPtr& b : balls_) b->setY(b->y() + dy);
}

std::vector<Point> BallField::centresExcept(const Ball* except) const {
    std::vector<Point> out;
    out.reserve(balls_.size());
    for (const BallPtr& b : balls_) {
        if (b.get() != except) out.push_back({b->x(), b->y()});
    }
    return out;
}

// Pixel y grows downwards, so below means a greater y. A null `except` leaves no ball out.
bool BallField::anyBelow(double y, const Ball* except) const {
    return std::any_of(balls_.begin(), balls_.end(),
                       [&](const BallPtr& b) { return b.get() != except && b->y() > y; });
}

BallField::ColorTable BallField::colorsPresent() const {
    ColorTable table{};
    for (const BallPtr& b : balls_) {
        if (b->color() >= 0 && b->color() < Ball::NumColors) table[b->color()] = true;
    }
    return table;
}

}  // namespace pv::activities::bubbles
