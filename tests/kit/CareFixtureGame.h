// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A care game class for the engine's tests: the settings and the first step are the test's.
#pragma once

#include <memory>

#include "engine/art/ClassRegistry.h"
#include "kit/Sounds.h"
#include "kit/care/CareEngine.h"
#include "support/CareWorld.h"

namespace pv::test {

struct FixtureCare final : CareEngine {
    static inline CareSettings next;
    static inline int firstStep = 1;
    explicit FixtureCare(const ClipInit& init) : CareEngine(init, next) {
        if (firstStep > 1) gotoAndStop(firstStep);
        startGame();
    }
};

// The engine's defaults with a tool sound on the paint step and a bell at each delivery.
inline CareSettings fixtureSettings() {
    CareSettings s;
    s.deliverySound = &Sounds::playBellSound;
    s.toolSounds = {{2, "ShowerSound"}};
    return s;
}

inline std::unique_ptr<CareWorld> careWorld(const CareSettings& settings, int firstStep = 1,
                                            std::function<void(ArtLibrary&)> editArt = {}) {
    FixtureCare::next = settings;
    FixtureCare::firstStep = firstStep;
    CareWorldOptions options;
    options.registerExtra = [](ClassRegistry& r) { r.add<FixtureCare>("FixtureCare"); };
    options.editArt = std::move(editArt);
    return std::make_unique<CareWorld>("FixtureCare", options);
}

}  // namespace pv::test
