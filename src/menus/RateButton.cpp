// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/RateButton.h"

#include "kit/Buttons.h"
#include "kit/Sounds.h"
#include "menus/Mobile.h"
#include "shell/MainClass.h"

namespace pv {

RateButton::RateButton(const ClipInit& init) : Clip(init) {
    // Obtaining the service here can create it, which starts its feed downloads before any click.
    addFrameScript(1, [this] { service(); });
    Buttons::wire(scope(), *this, [this] { rate(); });
}

Mobile* RateButton::service() {
    Clip* root = MainClass::rootOf(*this);
    return root ? &Mobile::getInstance(*root) : nullptr;
}

void RateButton::rate() {
    if (Mobile* m = service()) m->showRate();
    if (withSound()) Sounds::playButtonSound(runtime());
}

}  // namespace pv
