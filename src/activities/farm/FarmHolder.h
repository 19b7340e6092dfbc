// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FarmHolder: the clip that holds the farm. Its frame "Replay" holds a FarmEngine2 and its
// frame "Replay2" a FarmEngine (frame 1 the first farm), so moving it to the label a farm
// rebuilds through always leaves the frame shown and makes a fresh farm, which reads its day
// from Data. Should the label be the frame already shown, the frame is built afresh instead.
#pragma once

#include <string>

#include "engine/display/Clip.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::farm {

class FarmHolder : public Clip {
public:
    explicit FarmHolder(const ClipInit& init);

    // Replaces the farm by a fresh one on the frame of the label (which ends the old farm).
    void rebuildAt(const std::string& label);

    static void declare(ArtNeeds& needs);
};

}  // namespace pv::activities::farm
