// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/horse/ClearHorseEngine.h"

#include "kit/Sounds.h"
#include "kit/StoredChoices.h"

namespace pv::activities::horse {

// settings() is static, so it can run before the base part exists.
ClearHorseEngine::ClearHorseEngine(const ClipInit& init) : CareEngine(init, settings()) {
    startGame();
    StoredChoices::showStoredChoices(*this, Data::Table::Deco);
}

CareSettings ClearHorseEngine::settings() {
    CareSettings s;
    s.fadeSeconds = 0.5;
    s.delivery = CareSettings::Delivery::HideAndPark;
    s.deliverySound = &Sounds::playBellSound;
    s.toolSounds = {{2, "ScratchSound"}, {3, "BroomSound"}, {4, "ScissorSound"},
                    {5, "SpraySound"},   {6, "TowelSound"}, {7, "BroomSound"}};
    s.soundAtWork = CareSettings::SoundAtWork::ToolOnWorkingLook;
    s.paint.brushWidth = 100;
    s.paint.strokeEvents = PaintSettings::StrokeEvents::EveryPointerMove;
    s.paint.displayEvery = 8;
    // Step 5 reveals; a paint step not listed, such as 3, takes otherSteps and erases.
    s.paint.relations = {{5, PaintRelation::Reveal}};
    s.paint.otherSteps = PaintRelation::Erase;
    s.paint.releaseFrom = PaintSettings::ReleaseFrom::Stage;
    s.paint.releaseShowsHint = true;
    return s;
}

}  // namespace pv::activities::horse
