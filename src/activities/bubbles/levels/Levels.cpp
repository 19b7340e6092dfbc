// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bubbles/levels/Levels.h"

#include <algorithm>
#include <array>

namespace pv::activities::bubbles {

LevelInfo Levels::getLevelInfo(int level) {
    static constexpr std::array<LevelInfo, LastDistinctLevel> Table{{
        {5, 2}, {6, 3}, {7, 3}, {8, 3}, {9, 4}, {10, 4}, {10, 5}, {10, 6},
    }};
    return Table[std::clamp(level, 1, LastDistinctLevel) - 1];
}

}  // namespace pv::activities::bubbles
