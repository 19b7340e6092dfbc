// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FarmEngine: the farm's working day. It owns the clock, the tools, the seed row, the barrel,
// the delivery car, the task panel and the day-won and day-lost panels, and sets up the
// parcels "m_1" ... "m_6" (ParcelEngine) in use on the day.
//
// The player carries one tool at a time: pressing a tool button picks it up (the custom
// cursor shows it; hidden in the top band of the screen), releasing it over a parcel's touch
// zone "t_" + n hands it to the parcel, which takes it for its job or hands it back (not its
// job, or the field still busy with the last one): then the tool flies back to its button,
// seen all the way, and can be taken again as it lands (any other tool at once). Released
// anywhere else it flies back to its button the same way. A harvest fills the barrel; tapping
// the barrel sends the car off with the crop, which counts down the crop's line in the task panel. When
// the car is back with every line done the day is won; when the clock reaches zero first,
// the day is lost. Replay and next day move the holder clip to this variant's
// rebuild label, which makes a fresh farm for the day in Data.
//
// The idle hint (at once when the first day's task panel has gone back, then after the idle
// time without a touch) is the kit's hand dragging the tool that the first waiting field's sign
// asks for onto that field (for a seed: first a tap on the seed button while the bags are
// away; the seed of a crop the task still needs); a full barrel is tapped; on an end panel, its "next".
#pragma once

#include <memory>
#include <string>

#include "activities/farm/FarmSeedRow.h"
#include "activities/farm/FarmTaskPanel.h"
#include "activities/farm/FarmVariant.h"
#include "activities/farm/ParcelHolder.h"
#include "engine/display/Clip.h"
#include "engine/time/Timer.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"
#include "kit/ToolCursor.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::farm {

class ParcelEngine;

class FarmEngine : public Clip, public ParcelHolder {
public:
    static constexpr double TaskPanelScale = 1.2;
    static constexpr double TaskPanelX = 550;
    static constexpr double TaskPanelY = 400;
    static constexpr double EnlargeSeconds = 0.1;
    static constexpr double TaskShownSeconds = 3;
    static constexpr double PanelsBackSeconds = 0.3;
    static constexpr double BubbleSeconds = 4;
    static constexpr int WarningSecondsLeft = 30;
    static constexpr double HarvestToolAwaySeconds = 0.2;
    static constexpr double SecondJingleSeconds = 1.5;
    static constexpr double TopBand = 175;  // the cursor hides above this stage y
    static constexpr double ReturnSeconds = 0.3;  // a refused tool's flight back to its button

    // The tool codes: the part of a tool button's name before the first "_", and the labels
    // of the cursor's frames.
    static constexpr const char* ToolCodes[] = {"c", "f", "w", "y", "z", "s1", "s2", "s3", "s4", "s5", "s6"};

    // Frames of "bubble_mc".
    enum BubbleFrame { GreetingFirstDay = 1, HurryUp = 2, AfterDelivery = 3, GreetingLaterDays = 4, NoBubble = 5 };

    explicit FarmEngine(const ClipInit& init, const FarmVariant& variant = FirstFarm);
    ~FarmEngine() override;

    // The handlers, in the order the day meets them.
    void setUpTimer();
    void refreshTime();
    void setUpTaskPannel();
    void tweenB();
    void hideBubble();
    void selectTool(const std::string& code);
    void setCustomMouse();
    void moveCursor();
    void mouseUpEvent();
    void clickOnParcel(int n);
    void setDefaultMouse() override;
    void refreshTool() override;
    void returnTool() override;
    void showSeed();
    void showBarrel(int type) override;
    void invCB();
    void emptyBarrel();
    void endCarAnim();
    void checkAllLines();
    void goNext();
    void replay();
    void playS2();

    const FarmVariant& variant() const { return variant_; }
    int day() const { return day_; }
    int totalTime() const { return totalTime_; }
    bool toolInUse() const { return toolInUse_; }
    bool onParcel() const { return onParcel_; }
    const std::string& currentMouse() const { return currentMouse_; }
    const std::shared_ptr<Timer>& timer() const { return timer_; }
    std::shared_ptr<ParcelEngine> parcel(int n) const;
    // What the hint shows now: a drag from a tool to a field, or one point to tap.
    IdleHint::Gesture nextMove() const;
    IdleHint& idleHint() { return idle_; }

    static void declare(ArtNeeds& needs);

private:
    void wireChildren();
    void showBubble(int frame);
    void loseDay();
    void stopClock();
    void rebuild();
    DisplayObjectPtr toolButton(const std::string& code) const;
    // The refused tool's flight ends: its button shows it again.
    void landReturnedTool();
    // The seed the hint offers: the first whose crop the task still wants in more fields than
    // are sown with it now; else the first seed.
    std::string wantedSeed() const;
    // The middle of a shown object's bounds, in the farm's coordinates (none when hidden).
    IdleHint::Gesture middleOf(const DisplayObjectPtr& obj) const;

    FarmVariant variant_;
    LeaveGamePanel leavePanel_;
    FarmTaskPanel taskPanel_;
    FarmSeedRow seedRow_;
    IdleHint idle_;
    int day_ = 1;
    std::string currentMouse_;
    bool toolInUse_ = false;
    bool onParcel_ = false;
    int totalTime_ = 0;
    std::shared_ptr<Timer> timer_;
    Subscription timerTick_;
    Point originalPointTime_;
    Point originalPointTask_;
    Subscription stagePointerUp_;  // active while a tool is carried
    // Tap, then tap: a tool button tapped (released within the tap slop of its press) keeps the
    // tool picked up until the next release, on a field or elsewhere.
    Point toolPressPoint_;
    bool tapHeld_ = false;
    Subscription toolFlight_;
    std::string returning_;  // the refused tool flying back to its button, if any
    Subscription seedButton_;
    Subscription barrelPress_;
    Subscription wonNext_;
    Subscription lostNext_;
    ClipPtr cursor_, barrel_, car_, bubble_, goodPannel_, endPannel_;
    DisplayObjectPtr timePanel_;
    ToolCursor toolCursor_;
};

}  // namespace pv::activities::farm
