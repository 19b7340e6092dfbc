// Buttons: art objects made tappable. wire() shows the hand pointer over the object and calls
// the handler on each of its clicks, through the given scope, so the button ends with the
// screen that owns the scope. A missing object (art without that child) is passed over.
#pragma once

#include <functional>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class Scope;

namespace Buttons {

Subscription wire(Scope& scope, DisplayObject& button, std::function<void()> onClick);
Subscription wire(Scope& scope, const DisplayObjectPtr& button, std::function<void()> onClick);

}  // namespace Buttons

}  // namespace pv
