// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/hidden/HiddenObject.h"

#include <vector>

#include "engine/art/ArtContract.h"
#include "engine/base/Trace.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/ClipFrames.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"
#include "kit/StoredChoices.h"

namespace pv::activities::hidden {

namespace {

// Matches the text anywhere in the name, not only at its start.
bool named(const DisplayObject& obj, const char* part) { return obj.name().find(part) != std::string::npos; }

}  // namespace

HiddenObject::HiddenObject(const ClipInit& init)
    : Clip(init), idle_(*this), panel_(*this, LeaveGamePanel::Options{"back", true, {}, {"end"}}) {
    Scope& s = scope();
    StoredChoices::showStoredChoices(*this, Data::Table::Deco, 1, GardenChoices);
    auto girl = childAs<Container>("girl");
    if (girl) StoredChoices::showAvatarOutfit(*girl, 1, AvatarParts);
    girl_ = girl;

    next_ = child("next");
    Buttons::wire(s, next_, [this] { gonext(); });
    if (next_) next_->setVisible(false);
    stars_ = childAs<Clip>("stars");
    if (stars_) stars_->gotoAndStop(1);
    end_ = child("end");
    if (end_) end_->setVisible(false);
    tut_ = child("tut");
    if (auto tut = std::dynamic_pointer_cast<Container>(tut_)) Buttons::wire(s, tut->child("next"), [this] { invTut(); });
    bucket_ = childAs<Clip>("bucket_mc");
    if (bucket_) bucket_->gotoAndStop(1);

    // A copy: moving a thing to its frame 1 may run the art's code for it.
    std::vector<DisplayObjectPtr> kids = children();
    for (const DisplayObjectPtr& c : kids) {
        if (named(*c, ObjectPrefix)) {
            ++totalItems_;
            std::string objectName = c->name();
            // A plain click listener, not a button: the hand pointer would give the thing away.
            findHandlers_[objectName] = s.listen(*c, events::Click, [this, objectName](Event&) { getObj(objectName); });
            ClipFrames::show(c, 1);
        } else if (named(*c, SignPrefix)) {
            c->setVisible(false);
        }
    }
    for (const char* needed : {"girl", "next", "stars", "end", "tut", "bucket_mc"}) {
        if (!child(needed)) trace("art: hidden-object game \"" + name() + "\" lacks \"" + needed + "\"");
    }
    idle_.follow([this] { return nextMove(); });
}

IdleHint::Gesture HiddenObject::nextMove() const {
    auto middle = [this](const DisplayObjectPtr& obj) -> IdleHint::Gesture {
        if (!obj || !obj->visible()) return {};
        Rect b = obj->getBounds(this);
        return {{b.x + b.width / 2, b.y + b.height / 2}};
    };
    if (tut_ && tut_->visible()) {
        auto tut = std::dynamic_pointer_cast<Container>(tut_);
        return middle(tut ? tut->child("next") : nullptr);
    }
    if (totalItems_ == 0) return middle(next_);
    for (const DisplayObjectPtr& c : children()) {
        auto handler = findHandlers_.find(c->name());
        if (handler != findHandlers_.end() && handler->second.active()) return middle(c);
    }
    return {};
}

void HiddenObject::invTut() {
    if (tut_) tut_->setVisible(false);
    if (girl_) girl_->setVisible(false);
}

void HiddenObject::getObj(const std::string& objectName) {
    DisplayObjectPtr object = child(objectName);
    auto handler = findHandlers_.find(objectName);
    // The handler's state marks a thing as found: once it is cancelled, another call for the same
    // name returns here and cannot count twice.
    if (!object || handler == findHandlers_.end() || !handler->second.active()) return;

    if (stars_) {
        // A thing at (300, 200) puts the clip at (250, 150), so that the burst's centre falls on
        // the thing's position.
        stars_->setPosition(object->x() - StarsOffset, object->y() - StarsOffset);
        stars_->gotoAndPlay(1);
    }
    handler->second.cancel();
    // Found, it takes no more taps: a tap on a thing that it flies over reaches that thing.
    object->setMouseEnabled(false);
    if (auto* box = dynamic_cast<Container*>(object.get())) box->setMouseChildren(false);

    // "obj_7" gives 7 and so the marker "sign_7". A name without a number has no marker and takes
    // the branch below.
    std::optional<int> n = IndexedName::number(objectName);
    DisplayObjectPtr sign = n ? child(IndexedName::make(SignPrefix, *n)) : nullptr;
    if (sign) {
        raiseForFlight(*object);
        TweenProps to;
        to.x = sign->x();
        to.y = sign->y();
        const int number = *n;
        scope().tween(*object, FlightSeconds, to, {}, [this, number] { endTween(number); });
    } else {
        // Without its marker the thing has nowhere to fly: it lands at once, so the count,
        // the bucket and the end still agree.
        trace("art: hidden-object game \"" + name() + "\" has no marker for \"" + objectName + "\"");
        if (bucket_) bucket_->nextFrame();
        object->setVisible(false);
    }

    // Each thing lowers the count once, so this is reached on the last find. The avatar that the
    // tutorial's "next" hid comes back here.
    if (--totalItems_ == 0) {
        for (const DisplayObjectPtr& shown : {end_, girl_, next_}) {
            if (shown) shown->setVisible(true);
        }
    }
}

void HiddenObject::endTween(int n) {
    if (bucket_) bucket_->nextFrame();
    // The thing is looked up again by its number, so it must be named exactly the prefix and that
    // number.
    if (DisplayObjectPtr object = child(IndexedName::make(ObjectPrefix, n))) object->setVisible(false);
}

void HiddenObject::gonext() {
    if (auto* holder = dynamic_cast<Clip*>(parent())) {
        holder->nextFrame();
    } else {
        trace("hidden-object game \"" + name() + "\" has no holder clip to move on");
    }
}

void HiddenObject::raiseForFlight(DisplayObject& object) {
    if (!bucket_) return;
    int at = childIndex(bucket_.get());
    int from = childIndex(&object);
    // A thing already above the bucket is left there, as is one that is not a direct child.
    if (at < 0 || from < 0 || from > at) return;
    // With the bucket at 10 and the thing at 3, taking the thing out moves the bucket to 9;
    // putting the thing in at 9 pushes the bucket back to 10, directly above it.
    setChildIndex(&object, static_cast<std::size_t>(at - 1));
}

void HiddenObject::trace(const std::string& text) {
    AppLink::trace(*this, text);
}

void HiddenObject::declare(ArtNeeds& needs) {
    needs.indexed("holder_", 1, GardenChoices)
        .indexed("girl/holder_", 1, AvatarParts)
        .children({"extra_2", "girl", "tut", "tut/next", "stars", "end", "next"})
        .indexed(ObjectPrefix, 1, ShippedThings)
        .indexed(SignPrefix, 1, ShippedThings)
        .child("bucket_mc");
    LeaveGamePanel::declare(needs);
}

}  // namespace pv::activities::hidden
