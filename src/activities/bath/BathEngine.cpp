#include "activities/bath/BathEngine.h"

#include "kit/Sounds.h"

namespace pv::activities::bath {

BathEngine::BathEngine(const ClipInit& init) : CareEngine(init, settings()) { startGame(); }

CareSettings BathEngine::settings() {
    CareSettings s;
    s.bellAtCompletion = true;
    s.completionPauseSeconds = 1;
    s.fadeSeconds = 0.4;
    s.hintFollowsStep = true;
    s.tracksEndMove = false;
    s.workingLookWhileHeld = true;
    s.toolSounds = {{4, "PouringSound"}, {5, "ShowerSound"},  {6, "PouringSound"}, {7, "TowelSound"},
                    {8, "ShowerSound"},  {9, "PouringSound"}, {10, "TowelSound"},  {11, "ShowerSound"},
                    {12, "TowelSound"},  {13, "HairdryerSound"}};
    s.soundAtWork = CareSettings::SoundAtWork::ToolInHitZone;
    s.doneSaves = true;
    s.paint.brushWidth = 100;
    s.paint.strokeEvents = PaintSettings::StrokeEvents::EveryTick;
    s.paint.displayEvery = 1;
    s.paint.relations = {{8, PaintRelation::Erase}, {11, PaintRelation::Erase}, {12, PaintRelation::Erase},
                         {13, PaintRelation::Erase}};
    s.paint.otherSteps = PaintRelation::Reveal;
    s.paint.progressClip = "loading";
    s.paint.releaseFrom = PaintSettings::ReleaseFrom::GameClip;
    s.paint.releaseShowsHint = true;
    return s;
}

}  // namespace pv::activities::bath
