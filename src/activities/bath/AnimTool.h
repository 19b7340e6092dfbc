// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// AnimTool: the pouring tool "playAnimTool_" + step. While it is held over "hitZone" the
// animation "anim" inside "animation" (the frame of the chosen variant) moves on a frame a
// tick, and "loading" shows how far it has run (100 % on its last frame); it pauses while
// the tool is elsewhere and never moves back, also across presses. The tool sound loop starts
// at every tick that no tool sound is playing. When "anim" stands on its last frame the tool is put away and the step
// is done.
#pragma once

#include "activities/bath/HeldTool.h"
#include "engine/display/Clip.h"

namespace pv::activities::bath {

class AnimTool final : public HeldTool {
public:
    using HeldTool::HeldTool;
    // The animation of the chosen variant (nullptr when the art has none).
    ClipPtr anim() const;
    // The percentage of the animation run so far: its frame over its length, at least 1.
    static int progressOf(const Clip& anim);

private:
    void pressed() override;  // startDragAnimTool
    void tick() override;     // playAnim
    void released() override; // stopDragAnimTool
    void finish();
};

}  // namespace pv::activities::bath
