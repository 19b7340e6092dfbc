// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/care/PaintStep.h"

#include <cmath>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/ClipFrames.h"
#include "kit/IndexedName.h"
#include "kit/care/CareEngine.h"

namespace pv {

void PaintStep::trace(const std::string& line) const {
    AppLink::trace(game_, line);
}

// setUpDrawAction
void PaintStep::begin(const DisplayObjectPtr& tool) {
    const PaintSettings& settings = game_.settings().paint;
    const int s = game_.step();
    const std::string n = std::to_string(s);
    game_.adoptTool(tool);
    // Leftover stroke and zone listeners would act on the new step's fields, so they go first.
    strokes_.cancel();
    zoneOver_.cancel();
    zoneOut_.cancel();
    tool_ = tool;
    target_ = game_.child("myObj_" + n);
    layer_ = game_.childAs<Container>("draw_holder_" + n);
    if (!layer_) {
        trace("care: step " + n + " of \"" + game_.name() + "\" has \"" + tool->name() +
              "\" but no paint layer \"draw_holder_" + n + "\"; the tool cannot paint");
        return;
    }
    relation_ = settings.relationOf(s);
    updateMask2();
    layer_->removeAllChildren();
    color_ = swatchColor(s);

    DisplayObjectPtr area;
    if (auto areaClip = game_.childAs<Container>("maskMc_" + n); areaClip && areaClip->numChildren() > 0)
        area = areaClip->childAt(0);
    if (!area) {
        trace("care: step " + n + " of \"" + game_.name() + "\" has no area shape in \"maskMc_" + n + "\"");
        // An empty shape has no black pixel, so total and allowance are 0 and the first stroke
        // event finishes the step.
        area = std::make_shared<Shape>();
    }
    measure_ = std::make_unique<CoverageMeasure>(*area, color_);
    int percent = 0;
    if (s >= 0 && s < int(settings.percentVar.size())) percent = settings.percentVar[std::size_t(s)];
    else trace("care: no allowance for paint step " + n + "; the whole area must be covered");
    // Multiplying first keeps the fraction until the division: 12345 points at 10 percent give
    // 1234 that may stay unpainted, where dividing first would give 1230.
    diffVal_ = int(std::int64_t(measure_->total()) * percent / 100);
    startColorMove();
}

// The brush colour: the swatch drawn in its own coordinates over white, at its origin.
std::uint32_t PaintStep::swatchColor(int step) const {
    const std::string name = IndexedName::make("aaa_", step);
    DisplayObjectPtr swatch = game_.child(name);
    if (!swatch) {
        trace("care: step " + std::to_string(step) + " of \"" + game_.name() + "\" has no colour swatch \"" + name +
              "\"; painting in black");
        return 0x000000;
    }
    Rect size = swatch->getBounds(swatch->parent());
    // At least 1 x 1, so that the pixel read below exists even for a swatch without size.
    int w = std::max(1, int(std::ceil(size.width))), h = std::max(1, int(std::ceil(size.height)));
    BitmapData pixels(std::min(w, CoverageMeasure::Width), std::min(h, CoverageMeasure::Height), false, 0xFFFFFFFF);
    pixels.draw(*swatch);
    return pixels.getPixel(0, 0);
}

void PaintStep::startColorMove() {
    const PaintSettings& settings = game_.settings().paint;
    layer_->setVisible(true);
    stroke_ = std::make_unique<Stroke>(settings.brushWidth, color_);
    layer_->addChild(stroke_->shape());
    updateMaskCount_ = 0;
    if (!press_.active())
        press_ = game_.scope().listen(*tool_, events::PointerDown, [this](Event&) { startDrawColor(); });
    // The release listener outlasts single strokes: stopDrawColor leaves it on and finish removes
    // it.
    if (!release_.active()) {
        EventDispatcher* from = &game_;
        if (settings.releaseFrom == PaintSettings::ReleaseFrom::Stage) from = game_.stage();
        if (from) release_ = game_.scope().listen(*from, events::PointerUp, [this](Event&) { stopDrawColor(); });
    }
}

void PaintStep::startDrawColor() {
    if (drawing_) return;
    drawing_ = true;
    back_.cancel();  // pressed again on its way back: taken up where it is
    game_.toolPressed();
    stroke_->startAt(game_.pointer());
    game_.showHint(false);
    game_.setCustomMouse();
    tool_->setMouseEnabled(false);
    zoneOver_.cancel();
    zoneOut_.cancel();
    if (DisplayObjectPtr zone = game_.child("hitZone")) {
        zoneOver_ = game_.scope().listen(*zone, events::PointerOver, [this](Event&) { setToolAnim(); });
        zoneOut_ = game_.scope().listen(*zone, events::PointerOut, [this](Event&) { stopToolAnim(); });
    }
    strokes_.cancel();
    if (game_.settings().paint.strokeEvents == PaintSettings::StrokeEvents::EveryTick) {
        strokes_ = game_.scope().onTick([this] { drawColor(); });
    } else if (Stage* stage = game_.stage()) {
        strokes_ = game_.scope().listen(*stage, events::PointerMove, [this](Event&) { drawColor(); });
    }
}

// One stroke event: extend the stroke, keep the picture up to date, measure, finish when covered.
void PaintStep::drawColor() {
    const PaintSettings& settings = game_.settings().paint;
    stroke_->extendTo(game_.pointer());
    // With displayEvery at 3, events 1 and 2 only count and the third reapplies the relation; the
    // measuring below runs on every event regardless.
    if (++updateMaskCount_ >= settings.displayEvery) {
        updateMaskCount_ = 0;
        updateMask2();
    }
    measure_->update(*stroke_->shape());
    int total = measure_->total();
    // An area without a single black pixel counts as covered (nothing to divide by).
    showProgress(total > 0 ? int(std::int64_t(measure_->covered()) * 100 / total) : 100);
    // With 50000 points and 10 percent allowed, this is met at 5000 left, when the progress stands
    // at 90; finish then shows 100.
    if (measure_->left() <= diffVal_) finish();
}

void PaintStep::showProgress(int percent) {
    const std::string& name = game_.settings().paint.progressClip;
    if (!name.empty()) ClipFrames::show(game_.child(name), percent);
}

// A release with no stroke under way (a variant tap, a tap on the background) does nothing; the
// tool can be pressed again at once, also while it flies back.
void PaintStep::stopDrawColor() {
    if (!drawing_) return;
    drawing_ = false;
    if (game_.settings().paint.releaseShowsHint) game_.showHint(true);
    tool_->setMouseEnabled(true);
    zoneOver_.cancel();
    zoneOut_.cancel();
    ClipFrames::show(tool_, game_.restingLook());
    game_.setDefaultMouse();
    strokes_.cancel();
    back_ = game_.returnTool(*tool_, [this] { backListenersColor(); });
}

void PaintStep::backListenersColor() {
    if (!game_.state().endMove) game_.showHint(true);
    if (!press_.active())
        press_ = game_.scope().listen(*tool_, events::PointerDown, [this](Event&) { startDrawColor(); });
}

void PaintStep::setToolAnim() {
    // If the working look lasts for the whole hold, the zone leaves the look alone and only starts
    // the sound.
    if (!game_.settings().workingLookWhileHeld) ClipFrames::show(tool_, game_.workingLook());
    if (!game_.state().soundIsPlaying) game_.startSound();
}

void PaintStep::stopToolAnim() {
    if (!game_.settings().workingLookWhileHeld) ClipFrames::show(tool_, game_.restingLook());
}

void PaintStep::finish() {
    showProgress(100);
    game_.setDefaultMouse();
    drawing_ = false;
    back_.cancel();
    tool_->setVisible(false);
    game_.sendToolHome(*tool_);
    press_.cancel();
    release_.cancel();
    strokes_.cancel();
    // The task is over: the tool's zone no longer changes its look or starts its sound.
    zoneOver_.cancel();
    zoneOut_.cancel();
    layer_->addChild(restFilled());
    updateMask2();
    if (target_) target_->setVisible(relation_ == PaintRelation::Reveal);
    game_.stepDone();
}

namespace {

// Whether o and all it holds show one picture for good: no filters (they spread beyond the
// bounds) and no timeline of more than one frame (a variant or an animation may show more).
bool stillPicture(const DisplayObject& o) {
    if (!o.filters().empty()) return false;
    if (auto* clip = dynamic_cast<const Clip*>(&o); clip && clip->totalFrames() > 1) return false;
    if (auto* box = dynamic_cast<const Container*>(&o))
        for (const auto& c : box->children())
            if (c && !stillPicture(*c)) return false;
    return true;
}

}  // namespace

// The rest of the area painted at once. A layer that reveals or wipes a target acts only
// over the target's picture: when that picture is still, the paint covers it (with a margin
// for its edges' soft pixels) rather than the whole area - the same picture, from a bitmap
// a fraction of the size for the step's last frame to allocate, fill and compose.
std::shared_ptr<Bitmap> PaintStep::restFilled() const {
    Rect cover = Rect::of(0, 0, CoverageMeasure::Width, CoverageMeasure::Height);
    if (target_ && relation_ != PaintRelation::Plain && stillPicture(*target_)) {
        constexpr double Margin = 8;
        Rect picture = target_->getBounds(layer_.get());
        if (picture.valid) {
            const double l = std::floor(picture.x - Margin), t = std::floor(picture.y - Margin);
            const double r = std::ceil(picture.right() + Margin), b = std::ceil(picture.bottom() + Margin);
            cover = Rect::of(l, t, r - l, b - t).intersected(cover);
        }
    }
    if (!cover.valid || cover.width < 1 || cover.height < 1) cover = Rect::of(0, 0, 1, 1);
    auto bitmap = std::make_shared<Bitmap>(
        std::make_shared<BitmapData>(int(cover.width), int(cover.height), false, 0xFF000000 | color_));
    bitmap->setPosition(cover.x, cover.y);
    return bitmap;
}

void PaintStep::updateMask2() { applyPaintRelation(relation_, target_.get(), *layer_); }

}  // namespace pv
