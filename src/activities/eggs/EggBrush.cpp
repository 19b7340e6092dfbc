// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/eggs/EggBrush.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/time/Scope.h"

namespace pv::activities::eggs {

EggBrush::EggBrush(DisplayObject& screen) : screen_(screen) {}

void EggBrush::setLayer(std::shared_ptr<Container> layer) { layer_ = std::move(layer); }

void EggBrush::start(std::uint32_t rgb, double width) {
    // Starting again replaces the stroke, so the old handlers are detached first, even when the
    // layer or stage turns out to be absent.
    stop();
    Stage* stage = screen_.stage();
    if (!layer_ || !stage) return;
    layer_->setVisible(true);
    stroke_ = std::make_unique<Stroke>(width, rgb);
    Filter soft;
    soft.kind = Filter::Kind::Blur;
    soft.blurX = soft.blurY = Blur;
    soft.quality = 1;
    stroke_->shape()->setFilters({soft});
    layer_->addChild(stroke_->shape());
    Scope& s = screen_.scope();
    press_ = s.listen(*stage, events::PointerDown, [this](Event&) { startDrawColor(); });
    release_ = s.listen(*stage, events::PointerUp, [this](Event&) { stopDrawColor(); });
}

void EggBrush::stop() {
    press_.cancel();
    move_.cancel();
    release_.cancel();
}

void EggBrush::startDrawColor() {
    Stage* stage = screen_.stage();
    if (!stroke_ || !stage) return;
    stroke_->startAt(pointer());
    // Two presses can arrive without a release between them, and only one move listener may run.
    move_.cancel();
    move_ = screen_.scope().listen(*stage, events::PointerMove, [this](Event&) { drawColor(); });
}

void EggBrush::drawColor() {
    if (stroke_) stroke_->extendTo(pointer());
}

void EggBrush::stopDrawColor() { move_.cancel(); }

BitmapDataPtr EggBrush::sampleOf(const DisplayObject& button) {
    Rect size = button.getBounds(&button);
    // Sides are rounded up and kept within 1 to 1024: a button of 30.2 x 20 gives a sample of 62 x
    // 40.
    int w = std::clamp(int(std::ceil(size.width)), 1, 1024), h = std::clamp(int(std::ceil(size.height)), 1, 1024);
    auto sample = std::make_shared<BitmapData>(2 * w, 2 * h, true, 0xFFFFFFFF);
    sample->draw(button, Matrix::translation(SampleShift, SampleShift));
    return sample;
}

}  // namespace pv::activities::eggs
