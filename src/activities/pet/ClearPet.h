// ClearPet: the pet-cleaning game, on the care-step engine. What sets it apart from the other care
// games is its settings record.
#pragma once

#include "kit/care/CareEngine.h"

namespace pv::activities::pet {

class ClearPet final : public CareEngine {
public:
    explicit ClearPet(const ClipInit& init);
    static CareSettings settings();
};

}  // namespace pv::activities::pet
