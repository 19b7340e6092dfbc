#include "menus/RateButton.h"

#include "engine/time/Scope.h"
#include "menus/Mobile.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

RateButton::RateButton(const ClipInit& init) : Clip(init) {
    setButtonMode(true);
    addFrameScript(1, [this] { service(); });
    scope().listen(*this, events::Click, [this](Event&) { rate(); });
}

Mobile* RateButton::service() {
    Clip* root = MainClass::rootOf(*this);
    return root ? &Mobile::getInstance(*root) : nullptr;
}

void RateButton::rate() {
    if (Mobile* m = service()) m->showRate();
    if (withSound()) Sounds::playButtonSound();
}

}  // namespace pv
