// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// LogoClip: the logo animation on root frame 1. It plays by itself; at its frame 88 it moves
// the root clip on to its next frame (the title, frame 2).
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class LogoClip : public Clip {
public:
    static constexpr int EndFrame = 88;
    explicit LogoClip(const ClipInit& init);
};

}  // namespace pv
