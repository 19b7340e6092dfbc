// ClearHorseEngine: the horse-grooming game, on the care-step engine. What sets it apart from
// the other care games is its settings record and its scenery: at creation, once, the garden
// pieces "holder_1" ... "holder_8" (and "extra_2") show the garden the child decorated, as the
// choices stand when the game starts.
#pragma once

#include "kit/care/CareEngine.h"

namespace pv::activities::horse {

class ClearHorseEngine final : public CareEngine {
public:
    explicit ClearHorseEngine(const ClipInit& init);
    static CareSettings settings();
};

}  // namespace pv::activities::horse
