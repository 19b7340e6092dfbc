// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FlowerEng: the flower shop, a timed order game of eight levels. The phone rings, the
// customer's message and the order card pop up, then the clock runs while the player taps the
// shelf flowers that the bouquet needs. A complete bouquet stops the clock and offers "done"
// (the success panel, then the next level); when the clock runs out the time-up panel offers a
// replay. The idle hint is a hand at the first shelf flower the bouquet still needs (from the
// start of play on the first order), then at "done", then at the end panel's button; a tap on
// a flower the bouquet does not need shakes it with the "wrong" sound. The level lives in Data::flowerShop.currentLevel; a fresh shop is built for every level by the
// holder clip's "replay" frame. Leaving (the leave-game panel, or the hub after level 8) puts
// the level back to 1.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/SoundSystem.h"
#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"
#include "kit/WrongTap.h"

namespace pv {
class ArtNeeds;
class TextField;
class Timer;
}  // namespace pv

namespace pv::activities::flowershop {

class FlowerEng : public Clip {
public:
    static constexpr int Levels = 8;
    static constexpr int Columns = 6;
    static constexpr std::array<const char*, 5> ShelfRows = {"a", "b", "c", "d", "e"};  // the shelf rows
    static constexpr double RingDelay = 1.0;
    static constexpr double OrderDelay = 1.5;
    static constexpr double SecondPartDelay = 4.0;
    static constexpr double PlayDelay = 2.0;
    static constexpr double PopSeconds = 0.3;
    static constexpr const char* PhoneShowEvent = "show";

    explicit FlowerEng(const ClipInit& init);

    // The level's course: 1 s after set-up ringPhone; the phone's "show" calls showMsg, which
    // schedules showOrder and goN1; goN1 schedules goN2, which starts play. timeF is the
    // clock's tick, checkItem a tap on a shelf flower, showP the shop's "done", goNext and
    // goReplay the end panel's buttons.
    void ringPhone();
    void showMsg();
    void showOrder();
    void goN1();
    void goN2();
    void timeF();
    void checkItem(const std::string& name);
    void showP();
    void showEnd(int number);  // 1: order delivered, 2: time up
    void goNext();
    void goReplay();

    int totalItems() const { return totalItems_; }
    bool canPlay() const { return canPlay_; }
    int timeNr() const { return timeNr_; }
    bool clockRunning() const;
    const IdleHint& idleHint() const { return idle_; }
    IdleHint& idleHint() { return idle_; }

    // What the shop looks up in its art, for the art contract.
    static void declare(ArtNeeds& needs);

private:
    // The level in Data, within 1..Levels.
    static int level();
    void popIn(DisplayObject& obj);
    // The holder clip to its "replay" frame, which replaces this shop by a fresh one.
    void replayInHolder();
    // Looks up a child clip, noting in the trace when the art lacks it.
    ClipPtr clipChild(Container& in, const std::string& name);
    // Where the idle hint's hand points: the first shelf flower the bouquet still needs.
    IdleHint::Gesture nextFlower() const;
    // The hand at a button (in the shop or on its end panel).
    IdleHint::Gesture at(const DisplayObjectPtr& button) const;

    LeaveGamePanel panel_;
    IdleHint idle_;
    WrongTap wrong_;
    ClipPtr phone_, bouquet_, order_, level_, msg_, end_, endTitle_, endBouquet_;
    DisplayObjectPtr done_, endDone_, endReplay_;
    std::shared_ptr<TextField> timeText_;
    std::shared_ptr<Timer> timer_;
    SoundChannelPtr ringing_;
    Subscription nextHandler_;
    int totalItems_ = 0;
    bool canPlay_ = false;
    int timeNr_ = 0;
};

}  // namespace pv::activities::flowershop
