// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ClearHorseEngine: the horse-grooming game, on the care-step engine. What sets it apart from
// the other care games is its settings record and its scenery: at creation, once, the garden
// pieces "holder_1" ... "holder_8" (and "extra_2") show the garden the child decorated, as the
// choices stand when the game starts.
#pragma once

#include "kit/care/CareEngine.h"

namespace pv::activities::horse {

class ClearHorseEngine final : public CareEngine {
public:
    static constexpr int DragItems = 18;     // "move_1_1" ... "move_1_18" on step 1
    static constexpr int FinalStep = 8;      // paint steps 2 to 7, then "done"
    static constexpr int GardenPieces = 8;   // "holder_1" ... "holder_8"

    explicit ClearHorseEngine(const ClipInit& init);
    static CareSettings settings();
};

}  // namespace pv::activities::horse
