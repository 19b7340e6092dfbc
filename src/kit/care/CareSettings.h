// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// CareSettings: everything in which the care games differ while running the one step engine.
// Each game class hands its record to CareEngine; no game has code paths of its own for these.
#pragma once

#include <array>
#include <map>
#include <string>

#include "kit/paint/PaintRelation.h"

namespace pv {

struct PaintSettings {
    enum class StrokeEvents { EveryTick, EveryPointerMove };
    enum class ReleaseFrom { GameClip, Stage };

    double brushWidth = 100;
    StrokeEvents strokeEvents = StrokeEvents::EveryPointerMove;
    // Stroke events between two applications of the step's relation (1: at every event).
    int displayEvery = 8;
    // The relation of each paint step: the steps listed, and every other paint step.
    std::map<int, PaintRelation> relations;
    PaintRelation otherSteps = PaintRelation::Erase;
    // Per step (0 to 13): how many percent of the area may stay uncovered when the step ends.
    std::array<int, 14> percentVar{2, 4, 2, 2, 8, 8, 2, 2, 2, 2, 2, 2, 2, 2};
    // The clip that shows the covered percentage as its frame ("" none).
    std::string progressClip;
    // Where a release ends a stroke: over the game clip, or anywhere on the stage.
    ReleaseFrom releaseFrom = ReleaseFrom::Stage;
    // Whether the hint comes back at once when the tool is let go (else only after its
    // return, and only while the first step has not been done).
    bool releaseShowsHint = true;

    PaintRelation relationOf(int step) const {
        auto it = relations.find(step);
        return it == relations.end() ? otherSteps : it->second;
    }
};

struct CareSettings {
    enum class Delivery { HideAndPark, LeaveFaded };
    enum class SoundAtWork { ToolInHitZone, ToolOnWorkingLook };

    // Step completion: the bell and a pause before the transition, or the transition at once.
    bool bellAtCompletion = false;
    double completionPauseSeconds = 0;
    // The transition clip's fade in and out (after a pause of a second).
    double fadeSeconds = 0.5;
    // The hint at a step's start: moved to the step's frame, shown and deaf to the pointer;
    // else taken as the art shows it.
    bool hintFollowsStep = false;
    // Whether "endMove" is kept: true from the first finished step on, it keeps the hint away
    // after a tool's return.
    bool tracksEndMove = true;
    // The tool shows its working look for as long as it is held; else only over "hitZone".
    bool workingLookWhileHeld = false;

    // Drag steps: which items the tool picks up, with what sound, and what becomes of a
    // delivered item and with what sound (empty: silent).
    bool pickOnlyOpaqueItems = false;
    void (*pickSound)(Runtime*) = nullptr;
    Delivery delivery = Delivery::HideAndPark;
    void (*deliverySound)(Runtime*) = nullptr;

    // The tool sound of each step (asset names), and when a finished sound plays again.
    std::map<int, std::string> toolSounds;
    SoundAtWork soundAtWork = SoundAtWork::ToolOnWorkingLook;

    // Leaving by "done": whether the game state is saved, and after how long the game goes.
    bool doneSaves = false;
    double doneDelaySeconds = 0;

    PaintSettings paint;
};

}  // namespace pv
