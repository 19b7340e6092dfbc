// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// TapSlop: how far a finger may wobble during a tap. A real finger sends many small moves
// while it rests on the glass; only moves that take the pointer further than this from the
// press point (stage units, at 1280 x 800) count towards telling a drag from a tap.
#pragma once

#include "engine/base/geom.h"

namespace pv::TapSlop {

inline constexpr double Radius = 8;

// The pointer at `now` has left the slop circle around `press`.
inline bool left(Point press, Point now) {
    const double dx = now.x - press.x, dy = now.y - press.y;
    return dx * dx + dy * dy > Radius * Radius;
}

}  // namespace pv::TapSlop
