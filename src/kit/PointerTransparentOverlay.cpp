// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/PointerTransparentOverlay.h"

namespace pv {

PointerTransparentOverlay::PointerTransparentOverlay(const ClipInit& init) : Clip(init) {
    letPointerThrough();
    addFrameScript(1, [this] { letPointerThrough(); });
}

void PointerTransparentOverlay::letPointerThrough() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

}  // namespace pv
