// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// LoadingClip: the loading screen (root label "loading") that a game passes through when it
// is left. It plays from frame 1; at frame 2 it asks for an interstitial; at frame 44 it
// stops and returns the root clip to the hub ("LS"), whatever the adverts did.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class LoadingClip : public Clip {
public:
    static constexpr int AdvertFrame = 2;
    static constexpr int EndFrame = 44;
    explicit LoadingClip(const ClipInit& init);
};

}  // namespace pv
