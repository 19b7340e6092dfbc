#include "kit/Buttons.h"

#include "engine/time/Scope.h"

namespace pv::Buttons {

Subscription wire(Scope& scope, DisplayObject& button, std::function<void()> onClick) {
    button.setButtonMode(true);
    return scope.listen(button, events::Click, [onClick = std::move(onClick)](Event&) { onClick(); });
}

Subscription wire(Scope& scope, const DisplayObjectPtr& button, std::function<void()> onClick) {
    if (!button) return {};
    return wire(scope, *button, std::move(onClick));
}

}  // namespace pv::Buttons
