// BathEngine: the bath game, on the care-step engine. What sets it apart from the other care
// games is its settings record.
#pragma once

#include "kit/care/CareEngine.h"

namespace pv::activities::bath {

class BathEngine final : public CareEngine {
public:
    explicit BathEngine(const ClipInit& init);
    static CareSettings settings();
};

}  // namespace pv::activities::bath
