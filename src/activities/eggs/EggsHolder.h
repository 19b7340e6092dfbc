// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// EggsHolder: the clip that holds the egg decorating. Its frames: "TS", a title card whose
// "start" leads to the decoration screen; "eggs", the decoration screen; "egg", the drawing
// screen; "Reset", where every egg is cleared and, after a short sweep, the decoration screen
// comes back.
#pragma once

#include "engine/display/Clip.h"

namespace pv::activities::eggs {

class EggsHolder : public Clip {
public:
    static constexpr const char* TitleLabel = "TS";
    static constexpr const char* EggsLabel = "eggs";
    static constexpr const char* EggLabel = "egg";
    static constexpr const char* ResetLabel = "Reset";
    static constexpr const char* StartName = "start";    // on "TS"
    static constexpr const char* SweepName = "sweep_mc";  // on "Reset"
    static constexpr double ResetSeconds = 1.2;

    explicit EggsHolder(const ClipInit& init);

    // The holder above a screen of it (its parent), or nullptr.
    static Clip* of(const DisplayObject& screen);

private:
    void enteredTitle();
    void enteredReset();
};

}  // namespace pv::activities::eggs
