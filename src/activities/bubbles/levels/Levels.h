// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Levels: the level table. Each level adds colours or rows; from level 8 on every level
// plays as level 8 while the level number itself keeps counting.
#pragma once

#include "activities/bubbles/levels/LevelInfo.h"

namespace pv::activities::bubbles {

class Levels {
public:
    static constexpr int LastDistinctLevel = 8;
    // Levels below 1 play as level 1.
    static LevelInfo getLevelInfo(int level);
};

}  // namespace pv::activities::bubbles
