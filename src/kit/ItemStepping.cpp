// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/ItemStepping.h"

#include "engine/display/Clip.h"

namespace pv::ItemStepping {

int next(Clip& item) {
    if (item.currentFrame() >= item.totalFrames()) {
        item.gotoAndStop(1);
    } else {
        item.gotoAndStop(item.currentFrame() + 1);
    }
    return item.currentFrame();
}

}  // namespace pv::ItemStepping
