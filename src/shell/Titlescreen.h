// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Titlescreen: the title on root frame 2. Its "play_button" leads to the hub ("LS"); its
// avatar "girl" wears the stored outfit, as on the hub.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class Titlescreen : public Clip {
public:
    explicit Titlescreen(const ClipInit& init);
    void handlePlay();
};

}  // namespace pv
