// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/laundry/Wash.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/display/Stage.h"
#include "engine/base/Trace.h"
#include "engine/time/Scope.h"
#include "kit/IndexedName.h"
#include "kit/StoredChoices.h"
#include "kit/TapSlop.h"

namespace pv::activities::laundry {

Wash::Wash(const ClipInit& init)
    : Clip(init), panel_(*this, {"back_button", true, [this] {
                                     if (washTimer) washTimer->stop();
                                 }, {}}),
      idle_(*this) {
    addFrameScript(2, [this] { initDry(); });
    initWash();
    idle_.set([this] { replayHint(); });
}

void Wash::replayHint() {
    if (!hint) return;
    hint->setVisible(true);
    for (const DisplayObjectPtr& part : hint->children()) {
        if (auto arrow = std::dynamic_pointer_cast<Clip>(part); arrow && arrow->totalFrames() > 1) arrow->gotoAndPlay(1);
    }
}

// The scope belongs to the base part, which outlives this class's members. Ending it here keeps
// its listeners and tweens, whose callbacks use those members, from outliving them.
Wash::~Wash() { scope().end(); }

// ---- the common drag --------------------------------------------------------------------------

bool Wash::pickUp(DisplayObject& item, DropHandler onDrop) {
    if (!noActiveTween || dragging_) return false;
    if (std::find(flying_.begin(), flying_.end(), &item) != flying_.end()) return false;
    Container* parent = item.parent();
    if (!parent || !stage()) return false;
    carried_ = {item.weak_from_this().lock(), item.x(), item.y(), {}};
    const int at = parent->childIndex(&item);
    if (at + 1 < static_cast<int>(parent->numChildren())) carried_.above = parent->childAt(std::size_t(at) + 1);
    parent->setChildIndex(&item, parent->numChildren() - 1);
    item.startDrag();
    dragging_ = true;
    pressPoint_ = stage()->pointer();
    tapHeld_ = false;
    if (currentFrame() == 1) showChrome(false);
    // The release is heard wherever it happens: the stage hears every pointer event.
    scope().listenOnce(*stage(), events::PointerUp, [this, onDrop](Event&) { release(onDrop); });
    return true;
}

void Wash::release(DropHandler onDrop) {
    if (!carried_.item) return;
    Stage* st = stage();
    if (!tapHeld_ && st && !TapSlop::left(pressPoint_, st->pointer())) {
        holdAfterTap(onDrop);
        return;
    }
    endTapHold();
    carried_.item->stopDrag();
    dragging_ = false;
    noActiveTween = false;
    (this->*onDrop)();
}

// A tap on an item picks it up: it stays up, grown a little, and the next press brings it there
// (its registration point under the finger, where the drop is judged); that press's release is
// its drop, judged as a drag's.
void Wash::holdAfterTap(DropHandler onDrop) {
    tapHeld_ = true;
    heldScale_ = {carried_.item->scaleX(), carried_.item->scaleY()};
    carried_.item->setScaleX(heldScale_.x * PickedUpScale);
    carried_.item->setScaleY(heldScale_.y * PickedUpScale);
    tapPress_ = scope().listenOnce(*stage(), events::PointerDown, [this, onDrop](Event&) {
        if (!carried_.item || !stage()) return;
        carried_.item->startDrag(false);
        scope().listenOnce(*stage(), events::PointerUp, [this, onDrop](Event&) { release(onDrop); });
    });
}

void Wash::endTapHold() {
    if (!tapHeld_) return;
    tapHeld_ = false;
    tapPress_.cancel();
    carried_.item->setScaleX(heldScale_.x);
    carried_.item->setScaleY(heldScale_.y);
}

std::string Wash::dropPlace(int levels) const {
    if (!carried_.item) return "";
    DisplayObjectPtr target = carried_.item->dropTarget(this);
    const DisplayObject* place = target.get();
    // The drop may hit a piece inside the wanted place, so the caller says how many parents to
    // climb: 0 names the object hit, 1 its parent. Climbing past the top gives an empty name.
    for (int i = 0; place && i < levels; ++i) place = place->parent();
    return place ? place->name() : "";
}

DisplayObjectPtr Wash::droppedOn(const std::string& place, int levels, void (Wash::*back)()) {
    DisplayObjectPtr item = carried_.item;
    if (!place.empty() && dropPlace(levels) == place) return item;
    (this->*back)();
    return nullptr;
}

void Wash::flyBack(std::function<void()> atEnd) {
    // A copy, because another pick-up may overwrite carried_ before this flight ends. The tween's
    // callback holds the copy, which also keeps the raw pointer in flying_ valid.
    Carried carried = carried_;
    if (!carried.item) return;
    flying_.push_back(carried.item.get());
    TweenProps to;
    to.x = carried.x;
    to.y = carried.y;
    scope().tween(*carried.item, TweenSeconds, to, {}, [this, carried, atEnd = std::move(atEnd)] {
        // Taken off the list before settle, which looks at whether the list is empty.
        flying_.erase(std::find(flying_.begin(), flying_.end(), carried.item.get()));
        // The caller's finishing step runs before the item regains its depth and before the drag
        // is freed.
        if (atEnd) atEnd();
        settle(carried);
    });
}

void Wash::settle(const Carried& carried) {
    putBack(carried);
    // Another item may be on its way meanwhile; only the last one to land frees the drag.
    noActiveTween = !dragging_ && flying_.empty();
}

void Wash::putBack(const Carried& carried) {
    Container* parent = carried.item->parent();
    if (!parent) return;
    DisplayObjectPtr above = carried.above.lock();
    // The neighbour's index is read now, since it has moved: with the item on top at 4, the
    // neighbour from 3 sits at 2, and inserting at 2 pushes it back to 3. If the neighbour is gone
    // or has another parent, the item stays on top.
    if (above && above->parent() == parent) parent->setChildIndex(carried.item.get(), std::size_t(parent->childIndex(above.get())));
}

void Wash::tweenBack() {
    flyBack([this] {
        // The frame is checked on landing, not at the drop, because the stage may have changed
        // during the flight.
        if (currentFrame() == 1) showChrome(true);
    });
}

void Wash::tweenBackPile() {
    DisplayObjectPtr handle = carried_.item;
    flyBack([this, handle] {
        if (currentFrame() == 1) showChrome(true);
        // Once home, the handle turns transparent and the pile with its number stands in for it:
        // "drag_2" brings back "pile_2".
        handle->setAlpha(0);
        if (auto n = IndexedName::number(handle->name())) {
            if (auto pile = child(IndexedName::make("pile_", *n))) pile->setVisible(true);
        }
    });
}

void Wash::tweenBackClothes() {
    DisplayObjectPtr item = carried_.item;
    // Unlike the other two, this leaves the hint and the back button as they are.
    flyBack([item] { item->setAlpha(0); });
}

// ---- small helpers ----------------------------------------------------------------------------

void Wash::showChrome(bool shown) {
    if (hint) hint->setVisible(shown);
    if (back) back->setVisible(shown);
}

void Wash::stepHint() {
    if (!hint) return;
    hint->nextFrame();
    // pickUp hid these on frame 1; moving the hint on also brings them back.
    showChrome(true);
}

void Wash::makeDraggable(const DisplayObjectPtr& item, void (Wash::*handler)(Event&)) {
    if (!item) return;
    // Any earlier handler goes first, so calling this twice for an item does not start two drags
    // from one press.
    dropDraggable(item);
    item->setButtonMode(true);
    dragHandlers_.emplace_back(item.get(), scope().listen(*item, events::PointerDown, [this, handler](Event& ev) {
        (this->*handler)(ev);
    }));
}

void Wash::dropDraggable(const DisplayObjectPtr& item) {
    if (!item) return;
    // Entries are matched by address. erase gives the next entry, so the iterator moves on only
    // when nothing was removed.
    for (auto it = dragHandlers_.begin(); it != dragHandlers_.end();) {
        if (it->first == item.get()) {
            it->second.cancel();
            it = dragHandlers_.erase(it);
        } else {
            ++it;
        }
    }
}

Subscription Wash::onClickOnce(const DisplayObjectPtr& target, void (Wash::*handler)()) {
    // Without a target the caller gets an empty subscription.
    if (!target) return {};
    target->setButtonMode(true);
    return scope().listenOnce(*target, events::Click, [this, handler](Event&) { (this->*handler)(); });
}

void Wash::hideChildren(Container& in, const std::string& prefix, int first, int last) {
    // Both bounds are included, and numbers without a child are skipped.
    for (int n = first; n <= last; ++n) {
        if (auto c = in.child(IndexedName::make(prefix, n))) c->setVisible(false);
    }
}

void Wash::tweenChild(const std::string& name, double seconds, const TweenProps& to) {
    if (auto c = child(name)) scope().tween(*c, seconds, to);
}

void Wash::dressAvatar(const ContainerPtr& girl) {
    if (!girl) return;
    StoredChoices::showAvatarOutfit(*girl);
    // Hidden after the outfit is put on, so that dressing cannot bring it back.
    if (auto shoes = girl->child("holder_3")) shoes->setVisible(false);
}

int Wash::randomRange(int min, int max) {
    if (max < min) return min;
    Runtime* rt = runtime();
    const double r = rt ? rt->random().next() : 0;
    // Both ends can be drawn: for 2 to 5, a draw of 0.6 gives floor(0.6 * 4) = 2, plus 2 is 4.
    // Without a runtime the draw is 0 and the result is min.
    return static_cast<int>(std::floor(r * (max - min + 1))) + min;
}

// ---- the art contract -------------------------------------------------------------------------

namespace {

// The direct children each stage looks up (besides the indexed ones).
constexpr const char* WashingChildren[] = {"dropzone_1", "dropzone_2", "drag_1", "drag_2", "zone", "door", "tray",
                                           "trayzone", "button", "clean_1", "clean_2", "pile_1", "pile_2",
                                           "detergent_1", "detergent_2", "detergent_3", "hint_mc", "next"};
// The hint and "next" stand in both lists because each stage is checked by itself.
constexpr const char* DryingChildren[] = {"clothes", "drag_item", "drag_pin", "pinbowl", "girl", "hint_mc", "next"};

}  // namespace

void Wash::traceMissing(bool drying) const {
    Runtime* rt = runtime();
    if (!rt) return;
    // Generic because the two arrays differ in length and so in type.
    auto check = [&](const auto& names) {
        for (const char* name : names) {
            if (!child(name)) rt->trace().line(std::string("art: the laundry (\"") + this->name() + "\") lacks \"" + name + "\"");
        }
    };
    if (drying) {
        check(DryingChildren);
    } else {
        check(WashingChildren);
    }
}

void Wash::declare(ArtContract& contract) {
    ArtNeeds& wash = contract.forClass("Wash").required().frame(2);
    wash.indexed("white_", 1, Garments).indexed("color_", 1, Garments);
    // The last argument is the frame on which the child must be found: 1 for washing, 2 for
    // drying.
    for (const char* name : WashingChildren) wash.child(name, 1);
    wash.child("hint_mc/girl/holder_3", 1);
    for (const char* pile : {"pile_1/item_", "pile_2/item_"}) wash.indexed(pile, 1, Garments);
    wash.child("hint_mc/ad", 1);
    for (const char* name : DryingChildren) wash.child(name, 2);
    wash.child("girl/holder_3", 2);
    for (int n = 1; n <= LineGarments; ++n) {
        wash.child("clothes/" + IndexedName::make("clothing_", n), 2);
        wash.child("clothes/" + IndexedName::make("pin_", n), 2);
    }
    // The frames and labels the children are moved to.
    wash.childFrame("door", 2).childLabels("door", {"open_1", "open_2"});
    wash.childFrame("tray", 2).childLabels("tray", {"detergent_1", "detergent_2", "detergent_3"});
    for (const char* twoLooks : {"pile_1", "pile_2", "clean_1", "clean_2", "detergent_1", "detergent_2", "detergent_3"})
        wash.childFrame(twoLooks, 2);
    // The hint needs its full run of frames while washing but only two while drying.
    wash.childFrame("hint_mc", HintFrames, 1).childFrame("hint_mc", 2, 2);
    // The dragged garment is one clip with a frame for each garment on the line.
    wash.childFrame("clothes", 2).childFrame("drag_item", LineGarments);
    for (int n = 1; n <= LineGarments; ++n) {
        wash.childFrame("clothes/" + IndexedName::make("clothing_", n), 2);
        wash.childFrame("clothes/" + IndexedName::make("pin_", n), 3);
    }
    // The leave panel is made once, in the constructor, so its pieces must remain the same
    // instances across both frames.
    wash.persistentChild("back_button", 1, 2).persistentChild("back_pannel", 1, 2).persistentChild("next", 1, 2);
    LeaveGamePanel::declare(wash, "back_button");
}

}  // namespace pv::activities::laundry
