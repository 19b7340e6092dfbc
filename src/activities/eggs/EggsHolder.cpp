// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/eggs/EggsHolder.h"

#include "activities/eggs/EggResults.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv::activities::eggs {

EggsHolder::EggsHolder(const ClipInit& init) : Clip(init) {
    stop();
    if (int frame = frameOfLabel(TitleLabel)) addFrameScript(frame, [this] { enteredTitle(); });
    if (int frame = frameOfLabel(ResetLabel)) addFrameScript(frame, [this] { enteredReset(); });
}

Clip* EggsHolder::of(const DisplayObject& screen) { return dynamic_cast<Clip*>(screen.parent()); }

void EggsHolder::enteredTitle() {
    // Wired through the button's own scope: it ends when the title card is left.
    if (DisplayObjectPtr start = child(StartName)) {
        Buttons::wire(start->scope(), *start, [this] {
            Sounds::playButtonSound(runtime());
            gotoAndStop(EggsLabel);
        });
    }
}

void EggsHolder::enteredReset() {
    EggResults::clear();
    Sounds::playEffect(runtime(), "EggSweep");
    // The return goes through the sweep's scope, so it cannot act once "Reset" is left.
    DisplayObjectPtr sweep = child(SweepName);
    Scope& s = sweep ? sweep->scope() : scope();
    s.delay(ResetSeconds, [this] {
        if (currentLabel() == ResetLabel) gotoAndStop(EggsLabel);
    });
}

}  // namespace pv::activities::eggs
