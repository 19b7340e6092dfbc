// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// HintHand: a hand that shows a child what to do on a screen: it taps at a point, or it shows
// a gesture by pressing at the first point of a path and moving along it, again and again.
// The hand is the art's shared clip "HintHand" (frames "tap", a tapping loop, and "hold", a
// pressed look), made on first use and kept on top of the screen; or a hand of the screen's
// own art given to the constructor, which goes back to where the art put it when the HintHand
// ends. It never takes the pointer, its children neither. Every hand taps at its origin and
// points up from below; a hand that would hang below the stage at a point is turned over to
// point down at it from above, so that a child sees the whole hand.
#pragma once

#include <vector>

#include "engine/base/geom.h"
#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class ArtNeeds;

class HintHand {
public:
    static constexpr const char* Symbol = "HintHand";
    static constexpr const char* TapLabel = "tap";
    static constexpr const char* HoldLabel = "hold";
    static constexpr double Speed = 600;          // stage units a second along a gesture
    static constexpr double MinLegSeconds = 0.35; // a short leg still reads as a move
    static constexpr double RestSeconds = 0.6;    // at the end of a gesture, before it starts over

    explicit HintHand(Clip& screen, DisplayObjectPtr hand = nullptr);
    ~HintHand();
    HintHand(const HintHand&) = delete;
    HintHand& operator=(const HintHand&) = delete;

    // Points at p (the screen's coordinates), tapping.
    void tapAt(Point p);
    // Presses at path[0] and moves along the points to the last, then starts over.
    void drag(std::vector<Point> path);
    void hide();
    bool shown() const;
    const DisplayObjectPtr& hand() const { return hand_; }

    // What the shared hand symbol must hold, for the art contract.
    static void declare(ArtNeeds& needs);

private:
    bool ensureHand();
    void showAt(Point p, const char* look);
    void keepOnStage();
    void startGesture();
    void nextLeg();

    Clip& screen_;
    DisplayObjectPtr hand_;
    bool ownHand_ = false;  // made from the shared symbol, so raised to the top when shown
    std::vector<Point> path_;
    std::size_t leg_ = 0;
    Subscription motion_;
    Point home_;  // where the art put a hand of the screen's own
    double homeScaleY_ = 1;
};

}  // namespace pv
