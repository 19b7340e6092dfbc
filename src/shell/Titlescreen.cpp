// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/Titlescreen.h"

#include "kit/Buttons.h"
#include "kit/Sounds.h"
#include "shell/MainClass.h"

namespace pv {

Titlescreen::Titlescreen(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), child("play_button"), [this] { handlePlay(); });
}

void Titlescreen::handlePlay() {
    Sounds::playButtonSound();
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("LS");
}

}  // namespace pv
