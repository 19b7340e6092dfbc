// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/LoadingClip.h"

#include "shell/MainClass.h"

namespace pv {

LoadingClip::LoadingClip(const ClipInit& init) : Clip(init) {
    addFrameScript(AdvertFrame, [this] {
        if (MainClass* root = MainClass::of(*this)) root->showInterstitialAd();
    });
    addFrameScript(EndFrame, [this] {
        stop();
        if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("LS");
    });
}

}  // namespace pv
