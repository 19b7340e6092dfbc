// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// PhoneClip: the flower shop's ringing phone ("phone_mc"). It rests until played; at frame 74
// it announces "show" to its listeners and at frame 75 it stops.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class PhoneClip : public Clip {
public:
    static constexpr int ShowFrame = 74;
    static constexpr int EndFrame = 75;
    static constexpr const char* ShowEvent = "show";
    explicit PhoneClip(const ClipInit& init);
};

}  // namespace pv
