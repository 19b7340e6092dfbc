// ClearHorseEngine: the horse-grooming game, on the care-step engine. What sets it apart from the other care
// games is its settings record.
#pragma once

#include "kit/care/CareEngine.h"

namespace pv::activities::horse {

class ClearHorseEngine final : public CareEngine {
public:
    explicit ClearHorseEngine(const ClipInit& init);
    static CareSettings settings();
};

}  // namespace pv::activities::horse
