// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/ClipFrames.h"

#include "engine/display/Clip.h"

namespace pv::ClipFrames {

void show(DisplayObject* obj, int frame) {
    if (auto* clip = dynamic_cast<Clip*>(obj)) clip->gotoAndStop(frame);
}

}  // namespace pv::ClipFrames
