// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// One frame of a test world on the virtual clock: 1/30 s of time, then a tick unless the
// frame rate is 0 (the app in the background gets no ticks, but its timers run).
#pragma once

#include "engine/Runtime.h"

namespace pv::test {

inline void stepFrame(Runtime& rt) {
    rt.advanceTime(1.0 / 30);
    if (rt.stage().frameRate() > 0) rt.tick();
}

}  // namespace pv::test
