// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/Buttons.h"

#include <memory>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/TapSlop.h"

namespace pv::Buttons {

namespace {

// One press of one button: the look it had before, the look given, and the stage listeners
// that end the press.
struct Press {
    std::weak_ptr<DisplayObject> button;
    std::weak_ptr<DisplayObject> pressedTarget;  // the object the stage will click on release
    Point pressPoint;
    double scaleX = 1, scaleY = 1, x = 0, y = 0;        // before
    double pressedScaleX = 1, pressedScaleY = 1, pressedX = 0, pressedY = 0;
    Subscription move, up;
    bool held = false;
};

// Shrinks the button about the centre of its bounds, so it stays where the finger is.
void pressDown(Press& p, DisplayObject& b) {
    p.scaleX = b.scaleX();
    p.scaleY = b.scaleY();
    p.x = b.x();
    p.y = b.y();
    Rect box = b.getBounds(b.parent());
    const double cx = box.valid ? box.x + box.width / 2 : p.x;
    const double cy = box.valid ? box.y + box.height / 2 : p.y;
    b.setScaleX(p.scaleX * PressedScale);
    b.setScaleY(p.scaleY * PressedScale);
    b.setPosition(p.x + (1 - PressedScale) * (cx - p.x), p.y + (1 - PressedScale) * (cy - p.y));
    p.pressedScaleX = b.scaleX();
    p.pressedScaleY = b.scaleY();
    p.pressedX = b.x();
    p.pressedY = b.y();
    p.held = true;
}

// Back to the look before the press, unless something else (a tween, the screen) has moved
// or scaled the button meanwhile: then that wins.
void release(Press& p) {
    p.move.cancel();
    p.up.cancel();
    if (!p.held) return;
    p.held = false;
    auto b = p.button.lock();
    if (!b) return;
    if (b->scaleX() == p.pressedScaleX && b->scaleY() == p.pressedScaleY && b->x() == p.pressedX &&
        b->y() == p.pressedY) {
        b->setScaleX(p.scaleX);
        b->setScaleY(p.scaleY);
        b->setPosition(p.x, p.y);
    }
}

// The object a rim release was last clicked on, so that a button wired inside another
// wired button is clicked once (the click bubbles to the outer one). Cleared at each press.
std::weak_ptr<DisplayObject>& rimClicked() {
    static std::weak_ptr<DisplayObject> clicked;
    return clicked;
}

}  // namespace

void givePressedLook(Scope& scope, DisplayObject& button) {
    auto press = std::make_shared<Press>();
    press->button = button.weak_from_this();
    scope.listen(button, events::PointerDown, [&scope, press](Event& ev) {
        auto b = press->button.lock();
        Stage* stage = b ? b->stage() : nullptr;
        if (!stage || press->held) return;
        press->pressedTarget = ev.target ? ev.target->weak_from_this() : std::weak_ptr<DisplayObject>();
        press->pressPoint = stage->pointer();
        rimClicked().reset();
        pressDown(*press, *b);
        // The stage hears every move and release, also those off the button.
        press->move = scope.listen(*stage, events::PointerMove, [press, stage](Event&) {
            if (TapSlop::left(press->pressPoint, stage->pointer())) release(*press);
        });
        press->up = scope.listen(*stage, events::PointerUp, [press, stage](Event& up) {
            release(*press);
            // The stage clicks when the release lands on the pressed object. A release on the
            // rim that the shrunk button no longer covers must click as it would have without
            // the pressed look: it is delivered here, with the full-size button restored.
            auto pressed = press->pressedTarget.lock();
            if (!pressed || up.target == pressed.get() || pressed->stage() != stage) return;
            Point at = stage->pointer();
            if (stage->pointerTarget(at.x, at.y) != pressed || rimClicked().lock() == pressed) return;
            rimClicked() = pressed;
            Event click(events::Click, true);
            click.stageX = at.x;
            click.stageY = at.y;
            click.target = pressed.get();
            pressed->dispatch(click);
        });
    });
}

Subscription wire(Scope& scope, DisplayObject& button, std::function<void(Event&)> onClick) {
    button.setButtonMode(true);
    givePressedLook(scope, button);
    return scope.listen(button, events::Click, [onClick = std::move(onClick)](Event& ev) { onClick(ev); });
}

Subscription wire(Scope& scope, DisplayObject& button, std::function<void()> onClick) {
    return wire(scope, button, std::function<void(Event&)>([onClick = std::move(onClick)](Event&) { onClick(); }));
}

Subscription wire(Scope& scope, const DisplayObjectPtr& button, std::function<void()> onClick) {
    if (!button) return {};
    return wire(scope, *button, std::move(onClick));
}

Subscription wire(Scope& scope, const DisplayObjectPtr& button, std::function<void(Event&)> onClick) {
    if (!button) return {};
    return wire(scope, *button, std::move(onClick));
}

}  // namespace pv::Buttons
