// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/Bubbles.h"

#include <cmath>
#include <string>

#include "activities/bubbles/FieldSize.h"
#include "activities/bubbles/ShotGeometry.h"
#include "activities/bubbles/events/CannonEvent.h"
#include "activities/bubbles/levels/Levels.h"
#include "engine/Runtime.h"
#include "engine/display/TextField.h"
#include "engine/time/Scope.h"
#include "kit/RewardFanfare.h"
#include "kit/Sounds.h"

namespace pv::activities::bubbles {

namespace {

// Subscribes a restart button: pointer down, with the hand cursor.
void wireRestart(Scope& scope, const DisplayObjectPtr& button, std::function<void()> restart) {
    if (!button) return;
    button->setButtonMode(true);
    scope.listen(*button, events::PointerDown, [restart = std::move(restart)](Event&) { restart(); });
}

}  // namespace

Bubbles::Bubbles(Clip& holder, Container& playArea, Clip& body)
    : holder_(holder), playArea_(playArea), idle_(holder) {
    Scope& scope = holder_.scope();
    tabBalls_ = std::make_unique<BallField>(body);
    showLevel(1);
    levelInfo_ = Levels::getLevelInfo(level_);
    wireRestart(scope, holder_.child("mcReset"), [this] { restart(); });
    pops_ = playArea_.childAs<Clip>("mcPops");
    rowMeter_ = holder_.childAs<Clip>("mcRowMeter");
    mcEnd_ = holder_.child("mcEnd");
    if (mcEnd_) mcEnd_->setVisible(false);
    if (auto end = std::dynamic_pointer_cast<Container>(mcEnd_)) {
        wireRestart(scope, end->child("btnRestart"), [this] { restart(); });
    }
    if (auto start = holder_.child("mcStart")) start->setVisible(false);
    cannon_ = std::make_unique<Cannon>(playArea_, scope);
    scope.listen(*cannon_, CannonEvent::FireCannon, [this](Event&) { fireCannon(); });
    cannon_->activate();
    scope.onTick([this] { tick(); });
    drawLevel();
    idle_.follow([this] { return nextMove(); });
}

IdleHint::Gesture Bubbles::nextMove() const {
    auto middle = [this](const DisplayObject& obj) {
        Rect b = obj.getBounds(&holder_);
        return Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    if (over_) {
        auto end = std::dynamic_pointer_cast<Container>(mcEnd_);
        DisplayObjectPtr restart = end ? end->child("btnRestart") : nullptr;
        return restart ? IdleHint::Gesture{middle(*restart)} : IdleHint::Gesture{};
    }
    if (!activeBall_ || flight_.active()) return {};
    const Ball* lowest = nullptr;
    for (const BallPtr& ball : tabBalls_->balls()) {
        if (ball.get() == activeBall_.get() || ball->color() != activeBall_->color()) continue;
        if (!lowest || ball->y() > lowest->y()) lowest = ball.get();
    }
    if (!lowest) return {};
    return {middle(*lowest)};
}

// With 5 colours, u = 0.5 gives floor(0.5 * 4 + 0.5) = 2. The two end colours get half the share
// of the others: 0 needs u below 0.125, while 1 covers 0.125 up to 0.375.
int Bubbles::drawColor(double u, int numColors) { return static_cast<int>(std::floor(u * (numColors - 1) + 0.5)); }

int Bubbles::randomColor() {
    return drawColor(holder_.runtime()->random().next(), levelInfo_.numColors);
}

void Bubbles::showLevel(int level) {
    level_ = level;
    if (auto text = holder_.childAs<TextField>("txtLevel")) text->setText(std::to_string(level));
}

void Bubbles::showRowMeter() {
    if (rowMeter_) rowMeter_->gotoAndStop(noeffect_ + 1);
}

void Bubbles::popAt(const Ball& ball) {
    if (!pops_) return;
    auto pop = std::dynamic_pointer_cast<Clip>(holder_.runtime()->instantiate(PopSymbol));
    if (!pop) return;
    pop->setPosition(ball.x(), ball.y());
    pops_->addChild(pop);
    pop->gotoAndPlay(1);
    popping_.push_back(pop);
}

// A pop that has played to its last frame leaves.
void Bubbles::retirePops() {
    // popping_ gains entries only when pops_ exists, so pops_ is not null inside this test.
    std::erase_if(popping_, [this](const ClipPtr& pop) {
        if (pop->currentFrame() < pop->totalFrames()) return false;
        pops_->removeChild(pop.get());
        return true;
    });
}

void Bubbles::drawLevel() {
    colorsDone_ = {};
    noeffect_ = 0;
    showRowMeter();
    flight_.stop();
    activeBall_.reset();
    growing_.reset();
    tabBalls_->clear();
    for (int i = 0; i < levelInfo_.numRows; ++i) {
        for (int j = 0; j < FieldSize::BallsPerRow; ++j) {
            int color = randomColor();
            tabBalls_->add(color, {FieldSize::BallWidth * j, FieldSize::BallWidth * i});
            colorsDone_[color] = true;
        }
    }
    loadCannon();
}

void Bubbles::loadCannon() {
    bool anyDrawable = false;
    for (int c = 0; c < levelInfo_.numColors && c < Ball::NumColors; ++c) anyDrawable = anyDrawable || colorsDone_[c];
    if (!anyDrawable) return;  // no colour on the field could ever be drawn
    int color = randomColor();
    while (!colorsDone_[color]) color = randomColor();
    newCannonBall(color);
}

void Bubbles::newCannonBall(int color) {
    activeBall_ = tabBalls_->add(color, {cannon_->xPos(), cannon_->yPos()});
    activeBall_->setScale(StartScale);
    growing_ = activeBall_;
    cannon_->setLoaded(true);
}

void Bubbles::setCannonBall(int color) {
    if (activeBall_ && !flight_.active()) tabBalls_->remove({activeBall_.get()});
    colorsDone_ = tabBalls_->colorsPresent();
    newCannonBall(color);
}

void Bubbles::fireCannon() {
    if (!activeBall_ || over_) return;
    Sounds::playPocSound(holder_.runtime());
    tabBalls_->clearChecked();
    auto [pointer, pivot] = cannon_->getLinePoints();
    ShotLine aim = ShotLine::through(ShotGeometry::flip(pointer), ShotGeometry::flip(pivot));
    flight_.begin(aim, {cannon_->xPos(), cannon_->yPos()}, tabBalls_->centresExcept(activeBall_.get()));
}

void Bubbles::tick() {
    retirePops();
    if (growing_) {
        double s = growing_->scaleX() + GrowStep;
        if (s >= 1) {
            growing_->setScale(1);
            growing_.reset();
        } else {
            growing_->setScale(s);
        }
    }
    if (!flight_.active() || !activeBall_) return;
    Ball& ball = *activeBall_;
    Point target = flight_.target();
    Point p = ShotFlight::step({ball.x(), ball.y()}, target);
    ball.setPosition(p.x, p.y);
    if (!ShotFlight::arrived(p, target)) return;
    if (!flight_.landsAtTarget()) {
        flight_.turnAtWall(tabBalls_->centresExcept(&ball));
        return;
    }
    ball.setPosition(target.x, target.y);
    flight_.stop();
    BallPtr shot = activeBall_;  // keeps the ball alive through the landing
    land(*shot);
}

void Bubbles::land(Ball& shot) {
    activeBall_.reset();
    std::vector<Ball*> group = tabBalls_->matchGroup(shot);
    if (group.size() >= 3) {
        Sounds::sparkle(holder_.runtime());
        for (Ball* b : group) popAt(*b);
        tabBalls_->remove(group);
        noeffect_ = 0;
    } else if (++noeffect_ == MaxNoEffect) {
        noeffect_ = 0;
        addRow();
    }
    showRowMeter();
    tabBalls_->dropUnattached();
    colorsDone_ = tabBalls_->colorsPresent();
    if (tabBalls_->empty()) {
        levelWon();
    } else {
        loadCannon();
    }
    if (tabBalls_->anyBelow(FieldSize::GameOverY, activeBall_.get())) gameOver();
}

void Bubbles::addRow() {
    tabBalls_->shiftDown(FieldSize::BallWidth);
    for (int j = 0; j < FieldSize::BallsPerRow; ++j) tabBalls_->add(randomColor(), {FieldSize::BallWidth * j, 0});
}

void Bubbles::levelWon() {
    RewardFanfare::playRewardFanfare(holder_);
    showLevel(level_ + 1);
    // showLevel() has already set level_, and drawLevel() builds from levelInfo_, so this must
    // stand between them.
    levelInfo_ = Levels::getLevelInfo(level_);
    drawLevel();
}

void Bubbles::gameOver() {
    over_ = true;
    flight_.stop();
    activeBall_.reset();
    growing_.reset();
    tabBalls_->clear();
    // The end panel lies over the play area; the cannon stays quiet until a restart anyway.
    cannon_->setLoaded(false);
    if (mcEnd_) mcEnd_->setVisible(true);
    Sounds::wrong(holder_.runtime());
}

void Bubbles::restart() {
    over_ = false;
    flight_.stop();
    showLevel(1);
    levelInfo_ = Levels::getLevelInfo(level_);
    if (mcEnd_) mcEnd_->setVisible(false);
    drawLevel();
}

}  // namespace pv::activities::bubbles
