// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/farm/FarmEngine.h"

#include <algorithm>

#include "activities/farm/FarmDays.h"
#include "activities/farm/FarmHolder.h"
#include "activities/farm/ParcelEngine.h"
#include "engine/art/ArtContract.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/ClipFrames.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"
#include "kit/TapSlop.h"

namespace pv::activities::farm {

namespace {

constexpr const char* ButtonSuffix = "_button";
constexpr const char* HarvestTool = "c";

void show(const DisplayObjectPtr& obj, bool visible) {
    if (obj) obj->setVisible(visible);
}

ClipPtr childClip(const Container* box, const std::string& name) {
    return box ? box->childAs<Clip>(name) : nullptr;
}

void playAtOwnVolume(Runtime* rt, const char* asset) {
    if (SoundSystem* sound = Sounds::system(rt)) sound->play(asset);
}

TweenProps placeAndScale(Point p, double scale) {
    TweenProps to;
    to.x = p.x;
    to.y = p.y;
    to.scaleX = scale;
    to.scaleY = scale;
    return to;
}

}  // namespace

FarmEngine::FarmEngine(const ClipInit& init, const FarmVariant& variant)
    : Clip(init),
      variant_(variant),
      leavePanel_(*this, LeaveGamePanel::Options{"back", true, [this] { stopClock(); }, {"good_pannel", "end_pannel"}}),
      taskPanel_(*this),
      seedRow_(*this),
      idle_(*this),
      day_(FarmDays::today()),
      toolCursor_(*this, true, [this](Point) {
          // Above the top band (the tool buttons) the cursor hides.
          if (Stage* st = stage()) cursor_->setVisible(st->pointer().y >= TopBand);
      }) {
    cursor_ = childAs<Clip>("cursor");
    toolCursor_.setClip(cursor_);
    barrel_ = childAs<Clip>("barrel");
    car_ = childAs<Clip>("car");
    bubble_ = childAs<Clip>("bubble_mc");
    goodPannel_ = childAs<Clip>("good_pannel");
    endPannel_ = childAs<Clip>("end_pannel");
    timePanel_ = child("time_mc");

    // The panels that only show things let a carried tool through to the parcels beneath.
    for (const ContainerPtr& shows : {taskPanel_.panel(), std::dynamic_pointer_cast<Container>(timePanel_),
                                          std::static_pointer_cast<Container>(bubble_)}) {
        if (!shows) continue;
        shows->setMouseEnabled(false);
        shows->setMouseChildren(false);
    }
    ClipFrames::show(cursor_, 1);
    show(cursor_, false);
    show(barrel_, false);
    seedButton_ = Buttons::wire(scope(), child("seedBtn"), [this] { showSeed(); });

    if (car_) {
        car_->gotoAndStop(1);
        car_->addFrameScript(car_->totalFrames(), [this] { endCarAnim(); });
    }
    show(goodPannel_, false);
    show(endPannel_, false);
    showBubble(day_ == 1 ? GreetingFirstDay : GreetingLaterDays);

    setUpTimer();
    setUpTaskPannel();

    const ContainerPtr& task = taskPanel_.panel();
    if (timePanel_) originalPointTime_ = {timePanel_->x(), timePanel_->y()};
    if (task) {
        originalPointTask_ = {task->x(), task->y()};
        scope().tween(*task, EnlargeSeconds, placeAndScale({TaskPanelX, TaskPanelY}, TaskPanelScale));
    }
    scope().delay(TaskShownSeconds, [this] { tweenB(); });

    seedRow_.hide();
    wireChildren();
    idle_.follow([this] { return nextMove(); });
}

// Listeners, delays and tweens in the scope capture this, so it is ended here, while the members
// they use still exist.
FarmEngine::~FarmEngine() { scope().end(); }

// Sorts the children by name. "s3_button" gives the tool code "s3"; "m_4" gives parcel 4, which is
// started if the day uses at least four parcels and hidden otherwise. A parcel without its "t_"
// zone is started but can receive no tool.
void FarmEngine::wireChildren() {
    const int inUse = FarmDays::parcels(day_);
    for (const auto& c : children()) {
        const std::string& name = c->name();
        if (name.find(ButtonSuffix) != std::string::npos) {
            std::string code = name.substr(0, name.find('_'));
            c->setVisible(true);
            c->setButtonMode(true);
            scope().listen(*c, events::PointerDown, [this, code](Event&) { selectTool(code); });
        } else if (name.find("m_") != std::string::npos) {
            auto parcel = std::dynamic_pointer_cast<ParcelEngine>(c);
            std::optional<int> n = IndexedName::number(name);
            if (!parcel || !n) continue;
            if (*n <= inUse) {
                parcel->init();
                if (auto zone = child(IndexedName::make("t_", *n))) {
                    scope().listen(*zone, events::PointerUp, [this, k = *n](Event&) { clickOnParcel(k); });
                }
            } else {
                parcel->setVisible(false);
            }
        }
    }
}

std::shared_ptr<ParcelEngine> FarmEngine::parcel(int n) const {
    return childAs<ParcelEngine>(IndexedName::make("m_", n));
}

DisplayObjectPtr FarmEngine::toolButton(const std::string& code) const { return child(code + ButtonSuffix); }

// ---- clock -------------------------------------------------------------------------------

void FarmEngine::setUpTimer() {
    totalTime_ = FarmDays::seconds(day_);
    timer_ = scope().timer(1000, 0);
    if (!timer_) return;
    timerTick_ = scope().listen(*timer_, events::TimerTick, [this](Event&) { refreshTime(); });
    timer_->start();
}

// Each tick takes one second off, never going below zero. The equality tests make the warning and
// the loss fire on one tick each: going from 31 to 30 shows the bubble, going from 1 to 0 ends the
// day.
void FarmEngine::refreshTime() {
    totalTime_ = std::max(0, totalTime_ - 1);
    if (auto box = std::dynamic_pointer_cast<Container>(timePanel_)) {
        if (auto text = box->childAs<TextField>("time_text")) text->setText(FarmDays::clockText(totalTime_));
    }
    if (totalTime_ == WarningSecondsLeft) showBubble(HurryUp);
    if (totalTime_ == 0) loseDay();
}

void FarmEngine::stopClock() {
    // The tick listener is dropped as well as the timer stopped, so the day cannot be lost once
    // the player is leaving.
    timerTick_.cancel();
    if (timer_) timer_->stop();
}

void FarmEngine::loseDay() {
    if (timer_) timer_->stop();
    show(endPannel_, true);
    if (car_) car_->stop();
    ClipFrames::show(childClip(endPannel_.get(), "day_mc"), day_);
    if (!lostNext_.active()) {
        lostNext_ = Buttons::wire(scope(), endPannel_ ? endPannel_->child("next") : nullptr, [this] { replay(); });
    }
    playAtOwnVolume(runtime(), "DW");
    scope().delay(SecondJingleSeconds, [this] { playS2(); });
}

void FarmEngine::playS2() { playAtOwnVolume(runtime(), "TA"); }

// ---- panels and the bubble ---------------------------------------------------------------

void FarmEngine::setUpTaskPannel() { taskPanel_.setUp(day_, Data::farm.avSeeds); }

void FarmEngine::tweenB() {
    if (const ContainerPtr& task = taskPanel_.panel()) {
        scope().tween(*task, PanelsBackSeconds, placeAndScale(originalPointTask_, 1));
    }
    if (timePanel_) scope().tween(*timePanel_, PanelsBackSeconds, placeAndScale(originalPointTime_, 1));
    // The first day shows at once what to do, once the task panel is out of the way.
    if (day_ == 1) {
        scope().delay(PanelsBackSeconds, [this] { idle_.follow([this] { return nextMove(); }, IdleHint::Start::Now); });
    }
}

IdleHint::Gesture FarmEngine::middleOf(const DisplayObjectPtr& obj) const {
    if (!obj || !obj->visible()) return {};
    Rect b = obj->getBounds(this);
    return {{b.x + b.width / 2, b.y + b.height / 2}};
}

IdleHint::Gesture FarmEngine::nextMove() const {
    for (const ClipPtr& panel : {goodPannel_, endPannel_}) {
        if (panel && panel->visible()) return middleOf(panel->child("next"));
    }
    if (toolInUse_) return {};  // a tool carried, or the car away with the crop
    if (barrel_ && barrel_->visible()) return middleOf(barrel_);
    for (int n = 1; n <= FarmDays::parcels(day_); ++n) {
        auto field = parcel(n);
        if (!field || !field->visible() || !field->canUseAction() || field->currentTool().empty()) continue;
        const std::string& job = field->currentTool();
        if (job == "s" && seedButton_.active()) return middleOf(child("seedBtn"));
        IdleHint::Gesture from = middleOf(toolButton(job == "s" ? wantedSeed() : job));
        IdleHint::Gesture to = middleOf(child(IndexedName::make("t_", n)));
        if (from.empty() || to.empty()) continue;
        return {from.front(), to.front()};
    }
    return {};
}

std::string FarmEngine::wantedSeed() const {
    for (int crop = 1; crop <= std::min(Data::farm.avSeeds, FarmDays::Crops); ++crop) {
        int sown = 0;
        for (int n = 1; n <= FarmDays::parcels(day_); ++n) {
            auto field = parcel(n);
            if (field && field->visible() && field->sownCrop() == crop) ++sown;
        }
        if (taskPanel_.stillWanted(day_, crop) > sown) return IndexedName::make("s", crop);
    }
    return "s1";
}

// Because of the pending hide, a bubble shown 3 s after another one disappears after 1 s instead
// of 4.
void FarmEngine::showBubble(int frame) {
    ClipFrames::show(bubble_, frame);
    // Every showing hides itself later; an earlier hide is not cancelled.
    scope().delay(BubbleSeconds, [this] { hideBubble(); });
}

void FarmEngine::hideBubble() { ClipFrames::show(bubble_, NoBubble); }

// ---- tools -------------------------------------------------------------------------------

void FarmEngine::selectTool(const std::string& code) {
    if (toolInUse_) return;
    landReturnedTool();  // a tool still flying back is back at once: the cursor is wanted
    show(toolButton(code), false);
    tapHeld_ = false;
    if (Stage* st = stage()) {
        toolPressPoint_ = st->pointer();
        stagePointerUp_ = scope().listen(*st, events::PointerUp, [this](Event&) { mouseUpEvent(); });
    }
    toolInUse_ = true;
    currentMouse_ = code;
    setCustomMouse();
}

void FarmEngine::setCustomMouse() {
    if (!cursor_ || !stage()) return;
    toolCursor_.show(currentMouse_);
    toolCursor_.follow();
}

void FarmEngine::moveCursor() {
    if (cursor_ && stage()) toolCursor_.follow();
}

void FarmEngine::mouseUpEvent() {
    // On a parcel: it took the tool, or it refused it and the tool is flying back.
    if (onParcel_ || !returning_.empty()) {
        stagePointerUp_.cancel();
        return;
    }
    // A tap on the tool's button picks it up: the next release, on a field or elsewhere, is
    // its drop.
    Stage* st = stage();
    if (!tapHeld_ && st && !TapSlop::left(toolPressPoint_, st->pointer())) {
        tapHeld_ = true;
        return;
    }
    stagePointerUp_.cancel();
    tapHeld_ = false;
    // Dropped where no field is: it flies back to its button as a refused tool does.
    if (cursor_) toolCursor_.follow();  // from where it was let go
    returnTool();
}

void FarmEngine::clickOnParcel(int n) {
    // Only a tool carried to the parcel: a bare tap, while the car is away for instance, must
    // not replay the last tool.
    if (!stagePointerUp_.active() || !toolInUse_ || onParcel_) return;
    // Set before startAnim, which may call refreshTool before it returns, as it does for a wrong
    // tool. Setting the flag afterwards would undo that reset and leave every parcel refusing
    // tools.
    onParcel_ = true;
    if (auto p = parcel(n)) p->startAnim(currentMouse_);
}

void FarmEngine::setDefaultMouse() { toolCursor_.hide(); }

void FarmEngine::returnTool() {
    DisplayObjectPtr button = toolButton(currentMouse_);
    if (!cursor_ || !button) {
        refreshTool();
        return;
    }
    // The tool is free again at once (another can be taken up); the cursor, still showing it
    // where it was dropped, flies to its button, which shows it again as it lands.
    toolCursor_.release();
    toolInUse_ = false;
    onParcel_ = false;
    returning_ = currentMouse_;
    cursor_->setVisible(true);
    Rect home = button->getBounds(this);
    TweenProps to;
    to.x = home.x + home.width / 2;
    to.y = home.y + home.height / 2;
    toolFlight_.cancel();
    toolFlight_ = scope().tween(*cursor_, ReturnSeconds, to, {}, [this] { landReturnedTool(); });
}

void FarmEngine::landReturnedTool() {
    toolFlight_.cancel();
    if (returning_.empty()) return;
    show(toolButton(returning_), true);
    returning_.clear();
    if (!toolInUse_) setDefaultMouse();
}

void FarmEngine::refreshTool() {
    setDefaultMouse();
    toolInUse_ = false;
    onParcel_ = false;
    // The harvest tool stays out of reach while the barrel is full, so that a second harvest
    // cannot replace the crop waiting in it.
    bool barrelFull = barrel_ && barrel_->visible();
    if (currentMouse_ != HarvestTool || !barrelFull) show(toolButton(currentMouse_), true);
}

// ---- seeds, barrel and car -----------------------------------------------------------------

void FarmEngine::showSeed() {
    seedButton_.cancel();
    seedRow_.open(scope(), Data::farm.avSeeds);
}

void FarmEngine::showBarrel(int type) {
    // The frame of "inside" is the only record of which crop is waiting; emptyBarrel reads it back
    // as the crop number.
    ClipFrames::show(childClip(barrel_.get(), "inside"), type);
    show(barrel_, true);
    // Wired at the first harvest and kept for later ones, which is why emptyBarrel tests that the
    // barrel is visible.
    if (barrel_ && !barrelPress_.active()) {
        barrelPress_ = scope().listen(*barrel_, events::PointerDown, [this](Event&) { emptyBarrel(); });
    }
    show(toolButton(HarvestTool), false);
    // A last job without an animation ends inside the release itself, and mouseUpEvent then shows
    // the tool's button again. The delayed call hides the harvest button once that has passed.
    scope().delay(HarvestToolAwaySeconds, [this] { invCB(); });
}

void FarmEngine::invCB() {
    // Hidden again unless the barrel has been emptied meanwhile (which brings the tool back).
    if (barrel_ && barrel_->visible()) show(toolButton(HarvestTool), false);
}

void FarmEngine::emptyBarrel() {
    if (!barrel_ || !barrel_->visible()) return;
    barrel_->setVisible(false);
    show(toolButton(HarvestTool), true);
    ClipPtr inside = childClip(barrel_.get(), "inside");
    int crop = inside ? inside->currentFrame() : 0;
    // The line counts down as the car leaves, but the day is checked only when the car is back, so
    // the clock can still run out in between.
    taskPanel_.countDelivery(day_, crop);
    // Locks the tools during the drive; endCarAnim releases them through refreshTool.
    toolInUse_ = true;
    if (!car_) return;
    // The load is looked up after this move, so that the crop is set on the clip present in frame
    // 2 before the drive plays from frame 3.
    car_->gotoAndStop(2);
    if (ClipPtr load = childClip(car_.get(), "inside")) {
        load->gotoAndStop(crop);
        load->setVisible(true);
    }
    car_->gotoAndPlay(3);
}

void FarmEngine::endCarAnim() {
    car_->gotoAndStop(1);
    refreshTool();
    checkAllLines();
    showBubble(AfterDelivery);
}

// ---- end of the day ----------------------------------------------------------------------

void FarmEngine::checkAllLines() {
    if (!taskPanel_.allLinesDone(day_)) return;
    if (timer_) timer_->stop();
    show(goodPannel_, true);
    ClipFrames::show(childClip(goodPannel_.get(), "day_mc"), day_);
    ClipFrames::show(childClip(goodPannel_.get(), "unlock_mc"), day_);
    if (!wonNext_.active()) {
        wonNext_ = Buttons::wire(scope(), goodPannel_ ? goodPannel_->child("next") : nullptr, [this] { goNext(); });
    }
    playAtOwnVolume(runtime(), "GJ");
}

void FarmEngine::goNext() {
    Sounds::playButtonSound(runtime());
    if (day_ >= FarmDays::LastDay) {
        AppLink::of(*this).goToLoading();
        return;
    }
    if (FarmDays::addsSeedKind(day_)) ++Data::farm.avSeeds;
    Data::farm.currentLevelNr = day_ + 1;
    rebuild();
}

void FarmEngine::replay() {
    Sounds::playButtonSound(runtime());
    rebuild();
}

void FarmEngine::rebuild() {
    // The holder replaces this farm (and ends it): nothing may follow here.
    if (auto* holder = dynamic_cast<FarmHolder*>(parent())) {
        holder->rebuildAt(variant_.rebuildLabel);
    } else if (auto* clip = dynamic_cast<Clip*>(parent())) {
        clip->gotoAndStop(variant_.rebuildLabel);
    }
}

// ---- art contract ------------------------------------------------------------------------

void FarmEngine::declare(ArtNeeds& needs) {
    LeaveGamePanel::declare(needs);
    needs.children({"cursor", "barrel/inside", "seedBtn", "car", "time_mc/time_text", "bubble_mc",
                    "good_pannel/day_mc", "good_pannel/unlock_mc", "good_pannel/next", "end_pannel/day_mc",
                    "end_pannel/next"});
    // Only the five tools that are not seeds; the seed buttons are declared by FarmSeedRow below.
    for (const char* code : {"c", "f", "w", "y", "z"}) needs.child(std::string(code) + ButtonSuffix);
    needs.indexed("m_", 1, FarmDays::Crops).indexed("t_", 1, FarmDays::Crops);
    FarmTaskPanel::declare(needs);
    FarmSeedRow::declare(needs);
}

}  // namespace pv::activities::farm
