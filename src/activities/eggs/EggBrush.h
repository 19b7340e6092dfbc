// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// EggBrush: the drawing screen's painting. Each colour gets a stroke shape of its own on top
// of the paint layer (earlier colours keep theirs), softened by a 10 x 10 blur. While the
// brush is on, a press anywhere on the stage starts a stroke at the pointer, every move
// adds a segment of the brush's width, and a release anywhere ends it. Positions are the
// screen's pointer coordinates, used unchanged inside the paint layer.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/BitmapData.h"
#include "engine/display/Container.h"
#include "engine/events/EventDispatcher.h"
#include "kit/paint/Stroke.h"

namespace pv::activities::eggs {

class EggBrush {
public:
    static constexpr double Blur = 10;
    static constexpr int SampleShift = 10;

    // Handlers go through the screen's scope, so none outlives it.
    explicit EggBrush(DisplayObject& screen);

    void setLayer(std::shared_ptr<Container> layer);
    const std::shared_ptr<Container>& layer() const { return layer_; }

    // setUpDrawAction: a new stroke shape of this colour and width on top of the layer, and
    // the stage's press, move and release handlers attached.
    void start(std::uint32_t rgb, double width);
    // The stage's painting handlers detached: presses paint nothing until start() again.
    void stop();
    bool on() const { return press_.active(); }
    bool stroking() const { return move_.active(); }
    std::uint32_t color() const { return stroke_ ? stroke_->color() : 0; }

    // The colour sample of a colour button: the button drawn over opaque white into a bitmap
    // twice its size, shifted right and down by 10; the colour is its pixel (10, 0), the
    // button's own point (0, -10).
    static BitmapDataPtr sampleOf(const DisplayObject& button);
    static std::uint32_t colourOf(const BitmapData& sample) { return sample.getPixel(SampleShift, 0); }

    void startDrawColor();
    void drawColor();
    void stopDrawColor();

private:
    Point pointer() const { return screen_.pointerLocal(); }

    DisplayObject& screen_;
    std::shared_ptr<Container> layer_;
    std::unique_ptr<Stroke> stroke_;
    Subscription press_, move_, release_;
};

}  // namespace pv::activities::eggs
