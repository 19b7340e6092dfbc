#include "activities/pet/ClearPet.h"

#include "kit/Sounds.h"

namespace pv::activities::pet {

ClearPet::ClearPet(const ClipInit& init) : CareEngine(init, settings()) { startGame(); }

CareSettings ClearPet::settings() {
    CareSettings s;
    s.fadeSeconds = 0.5;
    s.pickOnlyOpaqueItems = true;
    s.pickSound = &Sounds::pinsClick;
    s.delivery = CareSettings::Delivery::LeaveFaded;
    s.deliverySound = &Sounds::sparkle;
    s.toolSounds = {{2, "BroomSound"}, {3, "BroomSound"},   {4, "ShowerSound"},  {5, "TowelSound"},
                    {6, "ShaveSound"}, {8, "ScissorSound"}, {9, "ScratchSound"}, {10, "ScratchSound"}};
    s.soundAtWork = CareSettings::SoundAtWork::ToolOnWorkingLook;
    s.doneDelaySeconds = 1;
    s.paint.brushWidth = 125;
    s.paint.strokeEvents = PaintSettings::StrokeEvents::EveryPointerMove;
    s.paint.displayEvery = 8;
    s.paint.relations = {{3, PaintRelation::Reveal}, {10, PaintRelation::Reveal}};
    s.paint.otherSteps = PaintRelation::Erase;
    s.paint.percentVar = {2, 4, 3, 3, 8, 8, 2, 2, 2, 2, 2, 2, 2, 2};
    s.paint.releaseFrom = PaintSettings::ReleaseFrom::Stage;
    s.paint.releaseShowsHint = false;
    return s;
}

}  // namespace pv::activities::pet
