// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// LevelInfo: how a bubble-shooter level is drawn: the colours its balls come in and the rows
// of 22 balls it starts with.
#pragma once

namespace pv::activities::bubbles {

struct LevelInfo {
    int numColors = 5;
    int numRows = 2;
};

}  // namespace pv::activities::bubbles
