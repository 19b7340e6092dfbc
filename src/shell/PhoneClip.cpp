// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/PhoneClip.h"

namespace pv {

PhoneClip::PhoneClip(const ClipInit& init) : Clip(init) {
    stop();
    addFrameScript(ShowFrame, [this] { dispatchEvent(ShowEvent); });
    addFrameScript(EndFrame, [this] { stop(); });
}

}  // namespace pv
