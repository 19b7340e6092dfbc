// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// UnlockAnim: the unlock animation over a locked hub level button ("unlockAnim_" + N). It
// rests on frame 1; played from frame 3 it reaches frame 42, where it stops, lets the hub
// accept unlock clicks again and moves the root clip to its current frame + Data::levelToGo.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class UnlockAnim : public Clip {
public:
    static constexpr int StartFrame = 3;
    static constexpr int EndFrame = 42;
    explicit UnlockAnim(const ClipInit& init);
};

}  // namespace pv
