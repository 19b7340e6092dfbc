// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// PaintStep: the paint tool "drawTool_" + step and its coverage painting. The held tool lays
// a stroke (kit/paint) into the paint layer "draw_holder_" + step, which reveals or wipes out
// the target picture "myObj_" + step; the step is done when the area drawn in black in the
// first child of "maskMc_" + step is covered but for the step's allowance. The brush colour
// is that of the swatch "aaa_" + step at its origin. "hitZone" is where the tool works.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/events/EventDispatcher.h"
#include "kit/paint/CoverageMeasure.h"
#include "kit/paint/PaintRelation.h"
#include "kit/paint/Stroke.h"

namespace pv {

class CareEngine;

class PaintStep {
public:
    explicit PaintStep(CareEngine& game) : game_(game) {}
    // setUpDrawAction: prepares the step when the scan finds its paint tool.
    void begin(const DisplayObjectPtr& tool);

    // For tests and games: the step's measure and allowance (nullptr before any paint step).
    const CoverageMeasure* measure() const { return measure_.get(); }
    int allowance() const { return diffVal_; }
    std::uint32_t brushColor() const { return color_; }
    const Stroke* stroke() const { return stroke_.get(); }

private:
    void startColorMove();
    void startDrawColor();
    void drawColor();
    void stopDrawColor();
    void backListenersColor();
    void setToolAnim();
    void stopToolAnim();
    void finish();
    std::shared_ptr<Bitmap> restFilled() const;
    void updateMask2();
    std::uint32_t swatchColor(int step) const;
    void showProgress(int percent);
    void trace(const std::string& line) const;

    CareEngine& game_;
    DisplayObjectPtr tool_;
    DisplayObjectPtr target_;
    std::shared_ptr<Container> layer_;
    PaintRelation relation_ = PaintRelation::Reveal;
    std::uint32_t color_ = 0;
    std::unique_ptr<Stroke> stroke_;
    std::unique_ptr<CoverageMeasure> measure_;
    int diffVal_ = 0;
    int updateMaskCount_ = 0;
    bool drawing_ = false;  // a stroke is under way (the tool is held)
    Subscription press_, release_, strokes_, zoneOver_, zoneOut_, back_;
};

}  // namespace pv
