// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/eggs/DressupDraw.h"

#include "activities/eggs/EggResults.h"
#include "activities/eggs/EggsHolder.h"
#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/time/Easing.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/Data.h"
#include "kit/IndexedName.h"
#include "kit/Sounds.h"
#include "kit/TapSlop.h"
#include "kit/paint/PaintRelation.h"

namespace pv::activities::eggs {

namespace {

bool nameHas(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

void toLastFrame(const DisplayObjectPtr& o) {
    if (auto clip = std::dynamic_pointer_cast<Clip>(o)) clip->gotoAndStop(clip->totalFrames());
}

void toFrame(const ClipPtr& clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}

}  // namespace

DressupDraw::DressupDraw(const ClipInit& init)
    : Clip(init), brush_(*this), toolCursor_(*this, false), idle_(*this),
      // Leaving by "back" keeps the egg as "Done!" would: nothing the child made is lost.
      leavePanel_(*this, leaveOptions()) {
    stop();
    Scope& s = scope();
    cursor_ = childAs<Clip>("cursor");
    toolCursor_.setClip(cursor_);
    if (cursor_) {
        cursor_->gotoAndStop(1);
        cursor_->setVisible(false);
    }
    panel_ = childAs<Clip>("color_mc");
    if (panel_) {
        shownY_ = panel_->y();
        hiddenY_ = shownY_ + PanelDrop;
        panel_->setY(hiddenY_);
    }
    toFrame(childAs<Clip>("nailsMc"), Data::eggs.nailType);
    Buttons::wire(s, child("setAll"), [this] { setAllNails(); });
    Buttons::wire(s, child("reset"), [this] { resetNails(); });

    compare_ = std::make_shared<BitmapData>(CompareWidth, CompareHeight, true, 0xFFFFFFFF);
    if (auto compare = childAs<Container>("compare_mc")) {
        toFrame(compare->childAs<Clip>("mc"), Data::eggs.nailType);
        compare_->draw(*compare);
    }

    work_ = childAs<Container>("holder_1");
    if (work_) work_->setVisible(true);
    eggShape_ = childAs<Clip>("maskMc_");
    toFrame(eggShape_, Data::eggs.nailType);

    for (const DisplayObjectPtr& c : children()) {
        const std::string& n = c->name();
        if (nameHas(n, "catButton_")) {
            if (auto number = IndexedName::number(n)) Buttons::wire(s, *c, [this, k = *number] { changeCategory(k); });
        }
        if (nameHas(n, "holder_")) toLastFrame(c);
        if (nameHas(n, "hint_")) {
            c->setVisible(false);
            c->setMouseEnabled(false);
        }
    }
    if (work_) {
        for (const DisplayObjectPtr& c : work_->children())
            if (nameHas(c->name(), "holder_") || nameHas(c->name(), "holderUnder_")) toLastFrame(c);
        pattern_ = work_->childAs<Clip>("holder_4");
        brush_.setLayer(work_->childAs<Container>("draw_holder_1"));
        showStoredEgg();
    }
    nn_ = childAs<Container>("nn");
    Buttons::wire(s, child("done"), [this] { goEnd2(); });
    idle_.follow([this] { return nextMove(); });
    s.onTick([this] { keepPaintReady(); });
}

IdleHint::Gesture DressupDraw::nextMove() const {
    DisplayObjectPtr target = isCategorySelected_ ? child("done") : child("catButton_1");
    if (!target || !target->visible()) return {};
    Rect b = target->getBounds(this);
    return {{b.x + b.width / 2, b.y + b.height / 2}};
}

void DressupDraw::showStoredEgg() {
    if (pattern_) pattern_->gotoAndStop(EggResults::pattern(Data::eggs.selectedNail));
    BitmapDataPtr picture = EggResults::picture(Data::eggs.selectedNail);
    const auto& paint = brush_.layer();
    if (!picture || !paint) return;
    // The picture is the work piece in its own coordinates, as is the paint layer.
    paint->addChildAt(std::make_shared<Bitmap>(picture), 0);
    paint->setVisible(true);
}

void DressupDraw::declare(ArtNeeds& needs) {
    needs.children({"cursor", "color_mc", "nailsMc", "maskMc_", "compare_mc/mc", "nn", "done", "setAll", "reset",
                    "holder_1/holder_4", "holder_1/draw_holder_1", "holder_1/holder_1", "holder_1/holder_2",
                    "holder_1/holder_3"});
    needs.indexed("catButton_", 1, Categories);
    LeaveGamePanel::declare(needs);
}

void DressupDraw::declarePanel(ArtNeeds& needs) {
    needs.frame(Categories).child("b_1", PaintCategory).child("size_3", PaintCategory);
    needs.child("b_1", StickerCategory).child("b_1", PatternCategory);
}

// ---- categories and the panel ----------------------------------------------------------------

void DressupDraw::changeCategory(int n) {
    // The brush listens on the whole stage, so without this stop presses on another category's
    // buttons would go on painting. The custom cursor is put away along with it.
    setDefaultMouse();
    brush_.stop();
    currentCat_ = n;
    if (!panel_) return;
    // Two quick category taps must not leave two tweens moving the panel at once.
    panelTween_.cancel();
    // On the first choice the panel is already down and only has to rise. Later choices drop it
    // first, so that showPanel changes its frame while it is out of the way.
    if (!isCategorySelected_) {
        isCategorySelected_ = true;
        showPanel();
        return;
    }
    TweenProps down;
    down.y = hiddenY_;
    panelTween_ = scope().tween(*panel_, PanelSeconds, down, ease::backIn, [this] { showPanel(); });
}

void DressupDraw::showPanel() {
    // The frame comes first, because wireSubButtons looks up the children that the panel has on
    // its current frame.
    panel_->gotoAndStop(currentCat_);
    wireSubButtons();
    TweenProps up;
    up.y = shownY_;
    panelTween_ = scope().tween(*panel_, PanelSeconds, up, ease::backOut);
}

std::vector<DisplayObjectPtr> DressupDraw::panelRow(const std::string& prefix) const {
    std::vector<DisplayObjectPtr> row;
    if (!panel_) return row;
    for (int k = 1;; ++k) {
        DisplayObjectPtr c = panel_->child(IndexedName::make(prefix, k));
        if (!c) return row;
        row.push_back(c);
    }
}

void DressupDraw::wireSubButtons() {
    // A button that stays on the panel from one frame to the next would answer twice if its old
    // subscription were kept.
    for (Subscription& sub : subButtons_) sub.cancel();
    subButtons_.clear();
    clearPanelFilters(false);
    Scope& s = scope();
    // Stickers react to the press itself, because setNewSticker then waits for the release of that
    // same press to drop the sticker.
    const bool onPress = currentCat_ == StickerCategory || currentCat_ == EmptyCategory;
    auto buttons = panelRow("b_");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // panelRow stops at the first gap in the numbering, so the button at index i is number i +
        // 1.
        const int k = int(i) + 1;
        if (onPress) {
            buttons[i]->setButtonMode(true);
            subButtons_.push_back(s.listen(*buttons[i], events::PointerDown, [this, k](Event&) { setCatFrame(k); }));
        } else {
            subButtons_.push_back(Buttons::wire(s, *buttons[i], [this, k] { setCatFrame(k); }));
        }
    }
    if (currentCat_ != PaintCategory) return;
    auto sizes = panelRow("size_");
    for (std::size_t i = 0; i < sizes.size(); ++i)
        subButtons_.push_back(Buttons::wire(s, *sizes[i], [this, k = int(i) + 1] { setDrawSize(k); }));
}

void DressupDraw::clearPanelFilters(bool buttonsOnly) {
    if (!panel_) return;
    // setCatFrame passes true, which keeps the glow on the chosen size when a colour is picked; a
    // new size or a new category clears that glow as well.
    for (const DisplayObjectPtr& c : panel_->children())
        if (!buttonsOnly || nameHas(c->name(), "b_")) c->setFilters({});
}

void DressupDraw::setDrawSize(int n) {
    clearPanelFilters(false);
    if (currentCat_ == PaintCategory && panel_) {
        if (DisplayObjectPtr size = panel_->child(IndexedName::make("size_", n))) {
            Filter glow;
            glow.kind = Filter::Kind::Glow;
            glow.color = 0xFFFF00;
            glow.alpha = 1;
            glow.blurX = glow.blurY = 6;
            glow.strength = 100;
            size->setFilters({glow});
        }
    }
    // Sizes 1, 2 and 3 give widths 10, 20 and 30; another number keeps the width already set.
    if (n >= 1 && n <= 3) lineSize_ = LineSizes[n - 1];
    // The brush takes its width only in start, so the new size applies from the next colour
    // picked, and until then presses paint nothing.
    brush_.stop();
}

void DressupDraw::setCatFrame(int n) {
    clearPanelFilters(true);
    switch (currentCat_) {
    case PaintCategory:
        if (DisplayObjectPtr button = panel_ ? panel_->child(IndexedName::make("b_", n)) : nullptr) {
            setCustomMouse();
            setUpDrawAction(*button);
        }
        break;
    case StickerCategory:
        setNewSticker(n);
        break;
    case PatternCategory:
        if (pattern_) {
            pattern_->setVisible(true);
            pattern_->gotoAndStop(pattern_->currentFrame() == n ? pattern_->totalFrames() : n);
            Sounds::sparkle(runtime());
        }
        break;
    default:
        break;
    }
}

// ---- painting --------------------------------------------------------------------------------

void DressupDraw::setUpDrawAction(const DisplayObject& colourButton) {
    brush_.stop();
    const auto& layer = brush_.layer();
    if (!layer) return;
    layer->setCacheAsBitmap(true);
    applyPaintRelation(PaintRelation::Plain, nullptr, *layer);
    BitmapDataPtr sample = EggBrush::sampleOf(colourButton);
    if (nn_) nn_->addChild(std::make_shared<Bitmap>(sample));
    brush_.start(EggBrush::colourOf(*sample), lineSize_);
}

// ---- the cursor --------------------------------------------------------------------------------

void DressupDraw::setCustomMouse() {
    if (cursor_) toolCursor_.show(currentCat_);
}

void DressupDraw::setDefaultMouse() { toolCursor_.hide(); }

void DressupDraw::moveCursor() { toolCursor_.follow(); }

// ---- stickers --------------------------------------------------------------------------------

bool DressupDraw::stickerMayStay(Point at) const {
    // A sticker at (-600, 350) is tested at pixel (200, 150), while one at (500, 350) gives x
    // 1300, beyond the 1200 wide image, and is refused. Rounding down matters at the edge: -0.5
    // becomes -1 and stays outside, where a plain cast would make it 0. The colour must be exactly
    // black, so a grey edge pixel does not count.
    int x = int(std::floor(at.x + CompareX)), y = int(std::floor(at.y + CompareY));
    return compare_->pixelInside(x, y) && compare_->getPixel(x, y) == 0x000000;
}

bool DressupDraw::whollyOnEgg(const DisplayObject& object) const {
    if (!eggShape_) return true;
    Rect b = object.boundsInStage();
    for (int i = 0; i <= StickerSamples; ++i) {
        for (int j = 0; j <= StickerSamples; ++j) {
            double x = b.x + b.width * i / StickerSamples, y = b.y + b.height * j / StickerSamples;
            if (object.hitTestPoint(x, y, true) && !eggShape_->hitTestPoint(x, y, true)) return false;
        }
    }
    return true;
}

void DressupDraw::setNewSticker(int kind) {
    if (holding_) holdAcc();
    Runtime* rt = runtime();
    if (!work_ || !rt) return;
    sticker_ = std::dynamic_pointer_cast<Clip>(rt->instantiate(StickerSymbol));
    if (!sticker_) return;
    sticker_->gotoAndStop(kind);
    sticker_->setMouseEnabled(false);
    sticker_->setMouseChildren(false);
    work_->addChild(sticker_);
    holding_ = true;
    setStickerPos();
    Sounds::playEffect(runtime(), "StickerPick");
    stickerTapHeld_ = false;
    if (Stage* stage = this->stage()) {
        stickerPressPoint_ = stage->pointer();
        stickerMove_ = scope().listen(*stage, events::PointerMove, [this](Event&) { setStickerPos(); });
        stickerUp_ = scope().listen(*stage, events::PointerUp, [this](Event&) { stickerReleased(); });
    }
}

void DressupDraw::stickerReleased() {
    Stage* stage = this->stage();
    if (!stickerTapHeld_ && sticker_ && stage && !TapSlop::left(stickerPressPoint_, stage->pointer())) {
        // A tap on the button: the sticker waits, picked up, for the tap that places it.
        stickerTapHeld_ = true;
        sticker_->setScale(sticker_->scaleX() * PickedUpScale);
        stickerPress_ = scope().listen(*stage, events::PointerDown, [this](Event&) { setStickerPos(); });
        return;
    }
    holdAcc();
}

void DressupDraw::setStickerPos() {
    if (!sticker_ || !holding_) return;
    // The screen's pointer coordinates are used unchanged inside work_, and holdAcc later passes
    // the same numbers to stickerMayStay.
    Point at = pointerLocal();
    sticker_->setPosition(at.x, at.y);
}

// Release: the sticker stays over black in the compare image, and vanishes elsewhere; either
// way it is let go for good.
void DressupDraw::holdAcc() {
    stickerMove_.cancel();
    stickerUp_.cancel();
    stickerPress_.cancel();
    if (!sticker_ || !holding_) return;
    holding_ = false;
    if (stickerTapHeld_) sticker_->setScale(sticker_->scaleX() / PickedUpScale);
    stickerTapHeld_ = false;
    if (stickerMayStay({sticker_->x(), sticker_->y()}) && whollyOnEgg(*sticker_)) {
        Sounds::sparkle(runtime());
    } else {
        if (work_) work_->removeChild(sticker_.get());
        Sounds::playEffect(runtime(), "StickerPoof");
    }
    sticker_.reset();
}

// ---- handing the egg back --------------------------------------------------------------------

BitmapDataPtr DressupDraw::finishedPicture() {
    // The decoration screen shows the pattern from its frame number in a clip of its own, so a
    // pattern left in the picture would appear twice.
    if (pattern_) pattern_->setVisible(false);
    auto picture = std::make_shared<BitmapData>(PictureWidth, PictureHeight, true, 0x00000000);
    if (work_) picture->draw(*work_);
    return picture;
}

// The picture is drawn exactly, blur and all; drawn whole at "Done!" that takes several
// frames' time. Pictures share one renderer, which keeps each stroke's drawing and patches
// it where the stroke grew: drawing the work piece every few frames while a stroke is laid
// on, and once as it ends, leaves "Done!" only the composing to do.
void DressupDraw::keepPaintReady() {
    const bool stroking = brush_.stroking();
    const bool ended = wasStroking_ && !stroking;
    wasStroking_ = stroking;
    if (ended || (stroking && ++strokeTicks_ % PaintReadyTicks == 0)) drawPictureAhead();
}

void DressupDraw::drawPictureAhead() {
    if (!work_) return;
    if (!paintReady_) paintReady_ = std::make_shared<BitmapData>(PictureWidth, PictureHeight, true, 0x00000000);
    paintReady_->draw(*work_);
}

LeaveGamePanel::Options DressupDraw::leaveOptions() {
    LeaveGamePanel::Options options;
    options.cleanUp = [this] { keepEgg(); };
    return options;
}

void DressupDraw::keepEgg() {
    const int frame = pattern_ ? pattern_->currentFrame() : EggResults::NoPattern;
    EggResults::setPattern(Data::eggs.selectedNail, frame);
    EggResults::setPicture(Data::eggs.selectedNail, finishedPicture());
}

void DressupDraw::goEnd2() {
    Sounds::playButtonSound(runtime());
    keepEgg();
    toContainer(EggsHolder::EggsLabel);
}

void DressupDraw::setAllNails() {
    Sounds::playButtonSound(runtime());
    const int frame = pattern_ ? pattern_->currentFrame() : EggResults::NoPattern;
    BitmapDataPtr picture = finishedPicture();
    for (int n = 1; n <= EggResults::Eggs; ++n) {
        EggResults::setPattern(n, frame);
        EggResults::setPicture(n, picture);
    }
    toContainer(EggsHolder::EggsLabel);
}

void DressupDraw::resetNails() {
    Sounds::playButtonSound(runtime());
    toContainer(EggsHolder::ResetLabel);
}

// The exits call this last, because the frame change can take this screen away and the decoration
// screen reads the stored results when it comes up. Without a parent clip nothing happens.
void DressupDraw::toContainer(const char* label) {
    if (Clip* holder = EggsHolder::of(*this)) holder->gotoAndStop(label);
}

}  // namespace pv::activities::eggs
