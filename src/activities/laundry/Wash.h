// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Wash: the laundry, a clip of two frames. Frame 1, the washing stage: twelve dirty garments are
// sorted into the colours and whites piles, then each pile is washed in turn (into the machine,
// door shut, two soaps poured into the drawer, drawer shut, start, 30 s of washing or a skip by
// the hint's "ad" button, door open, the clean load out to its place). Frame 2, the drying
// stage: the garments are hung on two lines of six and five places, each with two pegs.
//
// Every step enables exactly the one thing that leads to the next; a wrong drop flies the item
// back. Items are moved by one common drag: a press picks the item up (only while nothing else
// is in flight), the release is judged by the drop target under the item, and a miss flies it
// back over 0.5 s to its start and its place in the stacking order. A tap on an item picks it
// up as well (it grows a little), and the release of the next press, which brings it there, is
// its drop. The hint clip shows what to
// do next. Everything scheduled goes through the clip's scope, so nothing acts once it is left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/time/Timer.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"

namespace pv {
class ArtContract;
}

namespace pv::activities::laundry {

class Wash : public Clip {
public:
    static constexpr double TweenSeconds = 0.5;
    static constexpr int PouringTicks = 80;
    static constexpr double WashTickMs = 1000;
    static constexpr int WashTicks = 30;
    static constexpr double ButtonTurn = 180;
    static constexpr double BowlLift = 200;
    static constexpr double BowlSeconds = 0.3;
    static constexpr double LineShift = 1280;
    static constexpr double TransitionDelay = 1;
    static constexpr int Garments = 6;        // of each kind to sort
    static constexpr int LineGarments = 11;   // hung on the two lines: 6, then 5
    static constexpr int HintFrames = 23;     // the washing stage's hint: a frame per step
    static constexpr double PickedUpScale = 1.15;  // an item picked up by a tap shows it so

    explicit Wash(const ClipInit& init);
    ~Wash() override;

    static void declare(ArtContract& contract);

    // The washing stage, in the order of play.
    void initWash();
    void dragClothing(Event& ev);
    void dropClothing();
    void openDoorForColor();
    void dragPile(Event& ev);
    void dropPile();
    void closeDoor();
    void openTray();
    void dragDetergent(Event& ev);
    void dropDetergent();
    void tweenBackDetergent();
    void closeTray();
    void startWash();
    void skipWithAd();
    void doneWashing();
    void openDoorWithClothes();
    void dragClean(Event& ev);
    void dropClean();
    void goNext();

    // The drying stage.
    void initDry();
    void dragItem(Event& ev);
    void dropItem();
    void dragPin(Event& ev);
    void dropPin();
    void transition();
    void done();

    // The returns of a missed drop.
    void tweenBack();
    void tweenBackPile();
    void tweenBackClothes();

    // A whole number from min to max inclusive, each equally likely (min when max < min).
    int randomRange(int min, int max);

    // The garment to hang now (the entry at currentClothingIndex), 0 when there is none.
    int currentGarment() const;

    bool noActiveTween = true;
    int whiteCount = 0;
    int colorCount = 0;
    int washingInstance = 1;
    bool detergentDone = false;
    std::shared_ptr<Timer> washTimer;
    std::vector<int> clothesPinnedArray{0, 1, 2, 3, 4, 5, 6};
    int currentClothingIndex = 0;
    int clothesPinned = 0;
    int clothesPinnedMax = 6;
    int pinsAdded = 0;
    ClipPtr hint;
    DisplayObjectPtr back;
    IdleHint& idleHint() { return idle_; }

private:
    using DropHandler = void (Wash::*)();
    // The item being dragged or the last one dropped: where it came from.
    struct Carried {
        DisplayObjectPtr item;
        double x = 0, y = 0;
        std::weak_ptr<DisplayObject> above;  // the child just above it when it was picked up
    };

    // Starts the common drag of an item unless something is in flight; false when refused.
    bool pickUp(DisplayObject& item, DropHandler onDrop);
    void release(DropHandler onDrop);
    // Tap, then tap: the carried item, tapped, waits picked up for the press that brings it to
    // its drop; endTapHold gives it back its own size.
    void holdAfterTap(DropHandler onDrop);
    void endTapHold();
    // The name of the drop target's ancestor `levels` up (1: its parent), "" when there is none.
    // The target is looked for among the laundry's own children: the fanfare's confetti or an
    // advert drawn above the laundry hides no place.
    std::string dropPlace(int levels) const;
    // The carried item, when it was let go over `place` (as dropPlace names it; "" is no
    // place); otherwise `back` takes it home and the drop comes to nothing (nullptr).
    DisplayObjectPtr droppedOn(const std::string& place, int levels, void (Wash::*back)());
    // Flies the carried item back to its start, then runs `atEnd` and settles it there.
    void flyBack(std::function<void()> atEnd);
    void settle(const Carried& carried);
    void putBack(const Carried& carried);
    // The idle hint: the stage's hint clip shows again, its arrows from the start.
    void replayHint();
    // The hint and the back button: hidden while an item is dragged in the washing stage.
    void showChrome(bool shown);
    void stepHint();

    void makeDraggable(const DisplayObjectPtr& item, void (Wash::*handler)(Event&));
    // A machine part ("tray", "door") opens (its frame 2) and offers the piece to drag to it.
    void openFor(const char* part, const DisplayObjectPtr& piece, void (Wash::*drag)(Event&));
    // The dragged piece is picked up for `onDrop` and shows its carried look (its frame 2).
    void pickUpShown(Event& ev, DropHandler onDrop);
    void dropDraggable(const DisplayObjectPtr& item);
    Subscription onClickOnce(const DisplayObjectPtr& target, void (Wash::*handler)());
    void hideChildren(Container& in, const std::string& prefix, int first, int last);
    void tweenChild(const std::string& name, double seconds, const TweenProps& to);
    void turnButton(double degrees);
    void moveBowl(double y);
    void dressAvatar(const ContainerPtr& girl);
    // One trace line for each child of the stage that its art lacks (the stage then goes on
    // without it).
    void traceMissing(bool drying) const;
    ClipPtr clip(const std::string& name) const { return childAs<Clip>(name); }
    // A child of the washing line "clothes": a place or its peg marks.
    DisplayObjectPtr onLine(const std::string& name) const;

    LeaveGamePanel panel_;
    IdleHint idle_;
    Carried carried_;
    bool dragging_ = false;
    // The press that picked the carried item up, and whether a tap keeps it up (at its own size
    // heldScale_ before it grew).
    Point pressPoint_;
    bool tapHeld_ = false;
    Point heldScale_{1, 1};
    Subscription tapPress_;
    std::vector<const DisplayObject*> flying_;  // items flying back to their start
    std::vector<std::pair<DisplayObject*, Subscription>> dragHandlers_;
    Subscription adClick_;
    Subscription pouring_;
    double bowlRestY_ = 0;
    double lineX_ = 0;
};

}  // namespace pv::activities::laundry
