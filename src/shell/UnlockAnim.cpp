// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/UnlockAnim.h"

#include "kit/Data.h"
#include "shell/MainClass.h"

namespace pv {

UnlockAnim::UnlockAnim(const ClipInit& init) : Clip(init) {
    stop();
    addFrameScript(EndFrame, [this] {
        stop();
        Data::unlockReady = true;
        if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop(root->currentFrame() + Data::levelToGo);
    });
}

}  // namespace pv
