// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// One frame of a test world on the virtual clock: 1/30 s of time, then a tick unless the
// frame rate is 0 (the app in the background gets no ticks, but its timers run). WorldSteps
// gives a world (any class with rt()) its frames, seconds and pointer actions.
#pragma once

#include "engine/Runtime.h"
#include "engine/display/Stage.h"

namespace pv::test {

inline void stepFrame(Runtime& rt) {
    rt.advanceTime(1.0 / 30);
    if (rt.stage().frameRate() > 0) rt.tick();
}

// A world W deriving from WorldSteps<W> steps its own runtime, W::rt().
template <class W>
class WorldSteps {
public:
    void frame() { stepFrame(self().rt()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // As many frames as the seconds make, to the nearest one.
    void seconds(double s) { frames(static_cast<int>(s * 30 + 0.5)); }
    // Pointer actions at stage points, each delivered by one frame.
    void down(double x, double y) { deliver(PointerAction::Down, x, y); }
    void move(double x, double y) { deliver(PointerAction::Move, x, y); }
    void up(double x, double y) { deliver(PointerAction::Up, x, y); }
    // Down and up at a stage point, both delivered by one frame.
    void click(double x, double y) {
        self().rt().stage().queuePointer(PointerAction::Down, x, y);
        self().rt().stage().queuePointer(PointerAction::Up, x, y);
        frame();
    }
    // The same at the centre of an object's stage bounds.
    void click(const DisplayObject& obj) {
        Rect b = obj.boundsInStage();
        click(b.x + b.width / 2, b.y + b.height / 2);
    }

private:
    W& self() { return static_cast<W&>(*this); }
    void deliver(PointerAction action, double x, double y) {
        self().rt().stage().queuePointer(action, x, y);
        frame();
    }
};

}  // namespace pv::test
