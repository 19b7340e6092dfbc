// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/LogoClip.h"

#include "shell/MainClass.h"

namespace pv {

LogoClip::LogoClip(const ClipInit& init) : Clip(init) {
    addFrameScript(EndFrame, [this] {
        stop();
        if (Clip* root = MainClass::rootOf(*this)) root->nextFrame();
    });
}

}  // namespace pv
