// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/Titlescreen.h"

#include "kit/Buttons.h"
#include "kit/Sounds.h"
#include "kit/StoredChoices.h"
#include "shell/MainClass.h"

namespace pv {

Titlescreen::Titlescreen(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), child("play_button"), [this] { handlePlay(); });
    if (auto girl = childAs<Container>("girl")) StoredChoices::showAvatarOutfit(*girl);
}

void Titlescreen::handlePlay() {
    Sounds::playButtonSound(runtime());
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("LS");
}

}  // namespace pv
