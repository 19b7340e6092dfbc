// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Buttons: art objects made tappable. wire() shows the hand pointer over the object, gives it
// the pressed look while a finger holds it (shrunk to 94 % about its centre, back to normal
// on release or once the finger leaves the tap slop, as a drag begins), and calls the
// handler on each of its clicks, through the given scope, so the button ends with the screen
// that owns the scope. A missing object (art without that child) is passed over.
#pragma once

#include <functional>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class Scope;

namespace Buttons {

inline constexpr double PressedScale = 0.94;

Subscription wire(Scope& scope, DisplayObject& button, std::function<void()> onClick);
Subscription wire(Scope& scope, const DisplayObjectPtr& button, std::function<void()> onClick);
// The same, for handlers that read the click (which child was hit).
Subscription wire(Scope& scope, DisplayObject& button, std::function<void(Event&)> onClick);
Subscription wire(Scope& scope, const DisplayObjectPtr& button, std::function<void(Event&)> onClick);

// The pressed look alone, for objects that take their clicks some other way.
void givePressedLook(Scope& scope, DisplayObject& button);

}  // namespace Buttons

}  // namespace pv
