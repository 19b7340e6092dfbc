// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FarmSeedRow: the seed bags "s1_button" ... "s6_button" on their backing "s_frame", with the
// locks "lock_3" ... "lock_6" drawn over them. The row starts out of sight, Drop units below
// where the art puts it; opening it slides the backing and the bags up (each bag 0.1 s after
// the one before), and the lock of each seed kind that is not available yet slides over its
// bag so that it takes the press.
#pragma once

#include <vector>

#include "engine/display/Container.h"

namespace pv {
class ArtNeeds;
class Scope;
}

namespace pv::activities::farm {

class FarmSeedRow {
public:
    static constexpr double Drop = 200;
    static constexpr double SlideSeconds = 0.3;
    static constexpr double StaggerSeconds = 0.1;
    static constexpr int FirstLockable = 3;

    explicit FarmSeedRow(const Container& farm);

    // Moves the backing, the bags and the locks out of sight.
    void hide();
    void open(Scope& scope, int seedKinds);

    static void declare(ArtNeeds& needs);

private:
    DisplayObjectPtr frame_;
    std::vector<DisplayObjectPtr> seeds_;  // index 0: seed 1
    std::vector<DisplayObjectPtr> locks_;  // index 0: seed 1 (empty for seeds 1 and 2)
};

}  // namespace pv::activities::farm
