// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The drawing screen on the shipped art: set-up, the panel, painting with colours and brush
// sizes, stickers and the sticker area, patterns, handing the egg back, and leaving.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "EggsWorld.h"
#include "activities/eggs/EggResults.h"
#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/BitmapRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "kit/Data.h"
#include "kit/IdleHint.h"
#include "support/HintHandAt.h"
#include "support/LeavePanel.h"

namespace pv::test {
namespace {

using activities::eggs::DressupDraw;

// Where the egg stands in the drawing screen's coordinates, and points off it.
constexpr Point EggCentre{220, 400};

// The constructor opens the drawing screen, on egg 3 unless told otherwise. The helpers look their
// objects up by path at each call, so work(), paint() and pattern() give null once the screen is
// left, and strokeShape() must not be called then.
struct DrawWorld : EggsWorld {
    explicit DrawWorld(int egg = 3) { drawEgg(egg); }
    std::shared_ptr<Container> work() { return std::dynamic_pointer_cast<Container>(find("easter_mc/draw/holder_1")); }
    std::shared_ptr<Container> paint() {
        return std::dynamic_pointer_cast<Container>(find("easter_mc/draw/holder_1/draw_holder_1"));
    }
    ClipPtr pattern() { return findClip("easter_mc/draw/holder_1/holder_4"); }
    // The index follows the order in which colours were picked: each pick adds a new shape to the
    // paint container, even when the same colour is picked again.
    ShapePtr strokeShape(std::size_t i) { return std::dynamic_pointer_cast<Shape>(paint()->childAt(i)); }
    // The segments painted into stroke shape i.
    std::size_t segments(std::size_t i) {
        std::size_t n = 0;
        // Only LineTo commands are counted, so line styles and pen moves leave the number
        // unchanged.
        for (const auto& c : strokeShape(i)->graphics().commands()) n += c.kind == GraphicsCommand::Kind::LineTo;
        return n;
    }
    // Colours, stickers and patterns all sit on buttons named b_ plus a number. Which kind a tap
    // reaches depends on the panel's current frame, so category() has to come first.
    void colour(int k) { tap("easter_mc/draw/color_mc/b_" + std::to_string(k)); }
    void size(int k) { tap("easter_mc/draw/color_mc/size_" + std::to_string(k)); }
    // A sticker pressed on its button, carried to `to` and let go there.
    void dropSticker(int kind, Point to) {
        auto button = find("easter_mc/draw/color_mc/b_" + std::to_string(kind));
        Rect b = button->boundsInStage();
        // The press goes to the middle of the button in stage coordinates, while the later points
        // go through at(), which takes the drawing screen's own. tap() would not do here, since
        // the pointer must stay down while the sticker is carried.
        rt().stage().queuePointer(PointerAction::Down, b.x + b.width / 2, b.y + b.height / 2);
        frame();
        // The first move stops 30 units short in both directions, so the sticker has to follow a
        // second move to reach its place.
        at(PointerAction::Move, {to.x + 30, to.y + 30});
        at(PointerAction::Move, to);
        at(PointerAction::Up, to);
    }
};

TEST(DressupDraw, SetUpHidesTheCursorThePanelAndTheHintsAndStartsWithoutAPattern) {
    DrawWorld w;
    auto draw = w.draw();
    ASSERT_TRUE(draw);
    auto cursor = w.findClip("easter_mc/draw/cursor");
    EXPECT_FALSE(cursor->visible());
    EXPECT_EQ(cursor->currentFrame(), 1);
    // At 800 or more the panel waits below the visible area until a category is chosen.
    EXPECT_GE(w.find("easter_mc/draw/color_mc")->y(), 800);
    EXPECT_EQ(w.pattern()->currentFrame(), w.pattern()->totalFrames());
    // This ties the last frame to the number 12, which other tests use directly for "no pattern".
    EXPECT_EQ(w.pattern()->totalFrames(), 12);
    EXPECT_FALSE(w.find("easter_mc/draw/hint_1")->visible());
    EXPECT_FALSE(w.find("easter_mc/draw/hint_1")->mouseEnabled());
    EXPECT_EQ(draw->currentCat(), 0);
    EXPECT_DOUBLE_EQ(draw->lineSize(), 20);
    // The compare image has its own size, 1200 x 600, larger than the 800 x 600 picture handed to
    // an egg.
    EXPECT_EQ(draw->compareImage().width(), 1200);
    EXPECT_EQ(draw->compareImage().height(), 600);
}

TEST(DressupDraw, TheFirstCategoryShowsItsPanelAtOnceLaterOnesSlideItDownAndUp) {
    DrawWorld w;
    auto panel = w.findClip("easter_mc/draw/color_mc");
    const double hidden = panel->y();
    w.tap("easter_mc/draw/catButton_2");
    EXPECT_EQ(panel->currentFrame(), 2);
    w.frames(12);
    const double shown = panel->y();
    // The slide covers exactly 800 units, so the settled place can be worked out from the hidden
    // one.
    EXPECT_DOUBLE_EQ(shown, hidden - 800);
    w.tap("easter_mc/draw/catButton_4");
    EXPECT_EQ(panel->currentFrame(), 2) << "the panel first goes down with the old buttons";
    w.frames(10);
    // By now the panel is down and has changed its buttons out of sight. The next 12 frames bring
    // it back up to the same place as before.
    EXPECT_EQ(panel->currentFrame(), 4);
    w.frames(12);
    EXPECT_DOUBLE_EQ(panel->y(), shown);
}

TEST(DressupDraw, PaintingTakesTheButtonsColourAndBlursEachColoursStrokesOnTheirOwn) {
    DrawWorld w;
    w.category(1);
    w.colour(1);
    // The shape for a colour is there as soon as the colour is picked, before any stroke.
    ASSERT_EQ(w.paint()->numChildren(), 1u);
    EXPECT_EQ(w.draw()->brush().color(), 0xFF4D5Au);  // the red paint blob's own colour
    EXPECT_EQ(std::dynamic_pointer_cast<Container>(w.find("easter_mc/draw/nn"))->numChildren(), 1u);
    EXPECT_TRUE(w.findClip("easter_mc/draw/cursor")->visible());
    w.stroke({{150, 300}, {200, 350}, {250, 380}});
    // The count is taken before colour 6 is picked, so both that tap and the stroke after it must
    // leave shape 0 alone.
    const std::size_t red = w.segments(0);
    w.colour(6);
    w.stroke({{150, 450}, {260, 460}});
    ASSERT_EQ(w.paint()->numChildren(), 2u);
    EXPECT_EQ(w.segments(0), red) << "the red strokes stay as they were";
    EXPECT_GT(w.segments(1), 0u);
    // Each shape carries a blur of its own, so one colour's strokes are softened without mixing
    // with another's.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& filters = w.strokeShape(i)->filters();
        ASSERT_EQ(filters.size(), 1u);
        EXPECT_EQ(filters[0].kind, Filter::Kind::Blur);
        EXPECT_DOUBLE_EQ(filters[0].blurX, 10);
        EXPECT_DOUBLE_EQ(filters[0].blurY, 10);
        EXPECT_EQ(filters[0].quality, 1);
    }
    EXPECT_TRUE(w.paint()->cacheAsBitmap());
}

TEST(DressupDraw, ASizeWhilePaintingStopsPaintingUntilAColourPaintsWithTheNewWidth) {
    DrawWorld w;
    w.category(1);
    w.colour(2);
    w.size(3);
    EXPECT_DOUBLE_EQ(w.draw()->lineSize(), 30);
    // Choosing a size turns the brush off, and it takes a new colour pick to turn it on again.
    EXPECT_FALSE(w.draw()->brush().on());
    EXPECT_FALSE(w.find("easter_mc/draw/color_mc/size_3")->filters().empty()) << "the chosen size glows";
    EXPECT_TRUE(w.find("easter_mc/draw/color_mc/size_1")->filters().empty());
    // The baseline is read after the size tap, because a press on a button while the brush is on
    // can itself start a stroke.
    const std::size_t before = w.segments(0);
    w.stroke({{150, 300}, {250, 380}});
    EXPECT_EQ(w.segments(0), before) << "no paint without a colour";
    w.colour(2);
    w.stroke({{150, 300}, {250, 380}});
    // Picking colour 2 again opens a second shape, so the earlier strokes keep their width of 20
    // and the new ones get 30.
    ASSERT_EQ(w.paint()->numChildren(), 2u);
    const auto& cmds = w.strokeShape(1)->graphics().commands();
    ASSERT_FALSE(cmds.empty());
    // The first command in the shape already carries the width, so the new size is in force from
    // the start of the stroke.
    EXPECT_DOUBLE_EQ(cmds.front().width, 30);
}

TEST(DressupDraw, APressOnAButtonWhilePaintingAlsoStartsAStrokeUnderIt) {
    DrawWorld w;
    w.category(1);
    w.colour(1);
    const std::size_t before = w.segments(0);
    auto size = w.find("easter_mc/draw/color_mc/size_1");
    Rect b = size->boundsInStage();
    w.rt().stage().queuePointer(PointerAction::Down, b.x + b.width / 2, b.y + b.height / 2);
    w.frame();
    // One move of 20 units with the pointer down gives one segment. No release is sent, which is
    // why the brush is still stroking at the end.
    w.rt().stage().queuePointer(PointerAction::Move, b.x + b.width / 2 + 20, b.y + b.height / 2);
    w.frame();
    EXPECT_EQ(w.segments(0), before + 1);
    EXPECT_TRUE(w.draw()->brush().stroking());
}

TEST(DressupDraw, AStickerFollowsThePointerAndStaysOnlyOverTheEggsStickerArea) {
    struct Case {
        const char* where;
        Point to;
        bool stays;
    } cases[] = {
        {"the egg's middle", EggCentre, true},
        {"near the rim, wholly on the egg", {EggCentre.x + 60, EggCentre.y}, true},
        {"near the rim, its wing over the egg's edge", {EggCentre.x + 90, EggCentre.y}, false},
        {"the egg's rim, outside the sticker area", {EggCentre.x + 150, EggCentre.y}, false},
        {"beside the egg", {-100, 400}, false},
        {"beyond the compare image's right edge", {450, 400}, false},
        {"above the compare image", {EggCentre.x, 150}, false},
    };
    for (const Case& c : cases) {
        DrawWorld w;
        w.category(2);
        const std::size_t layers = w.work()->numChildren();
        w.dropSticker(4, c.to);
        EXPECT_EQ(w.work()->numChildren(), layers + (c.stays ? 1 : 0)) << c.where;
        if (c.stays) {
            auto sticker = std::dynamic_pointer_cast<Clip>(w.work()->childAt(layers));
            ASSERT_TRUE(sticker);
            EXPECT_EQ(sticker->currentFrame(), 4);
            EXPECT_DOUBLE_EQ(sticker->x(), c.to.x);
            EXPECT_DOUBLE_EQ(sticker->y(), c.to.y);
            // Let go for good: later moves leave it where it is.
            w.at(PointerAction::Move, {10, 10});
            EXPECT_DOUBLE_EQ(sticker->x(), c.to.x) << c.where;
        }
    }
}

TEST(DressupDraw, ATapOnAStickerButtonAndThenATapOnTheEggPlaceTheSticker) {
    DrawWorld w;
    w.category(2);
    const std::size_t layers = w.work()->numChildren();
    auto button = w.find("easter_mc/draw/color_mc/b_4");
    Rect b = button->boundsInStage();
    Point middle{b.x + b.width / 2, b.y + b.height / 2};
    w.rt().stage().queuePointer(PointerAction::Down, middle.x, middle.y);
    w.rt().stage().queuePointer(PointerAction::Up, middle.x, middle.y);
    w.frame();
    ASSERT_EQ(w.work()->numChildren(), layers + 1);  // picked up, not dropped by the tap's release
    auto sticker = std::dynamic_pointer_cast<Clip>(w.work()->childAt(layers));
    double held = sticker->scaleX();
    w.at(PointerAction::Down, EggCentre);
    EXPECT_DOUBLE_EQ(sticker->x(), EggCentre.x);
    w.at(PointerAction::Up, EggCentre);
    EXPECT_EQ(w.work()->numChildren(), layers + 1);  // it stays on the egg
    EXPECT_DOUBLE_EQ(sticker->y(), EggCentre.y);
    EXPECT_LT(sticker->scaleX(), held);  // at its own size again
    w.at(PointerAction::Move, {10, 10});
    EXPECT_DOUBLE_EQ(sticker->x(), EggCentre.x);
}

TEST(DressupDraw, TheSamePatternTwiceTakesItOff) {
    DrawWorld w;
    w.category(4);
    w.tap("easter_mc/draw/color_mc/b_5");
    EXPECT_EQ(w.pattern()->currentFrame(), 5);
    w.tap("easter_mc/draw/color_mc/b_5");
    EXPECT_EQ(w.pattern()->currentFrame(), 12);
    // Going from 3 to 5 shows that a different pattern replaces the current one at once. Only
    // repeating the same button goes back to frame 12.
    w.tap("easter_mc/draw/color_mc/b_3");
    w.tap("easter_mc/draw/color_mc/b_5");
    EXPECT_EQ(w.pattern()->currentFrame(), 5);
}

TEST(DressupDraw, DoneHandsThePatternAndAPictureToTheChosenEggOnly) {
    struct Case {
        int selected;
        bool picture;
    } cases[] = {{3, true}, {6, false}};
    for (const Case& c : cases) {
        DrawWorld w;
        Data::eggs.selectedNail = c.selected;
        w.category(1);
        w.colour(1);
        w.stroke({{150, 400}, {290, 400}});
        w.category(4);
        w.tap("easter_mc/draw/color_mc/b_2");
        w.tap("easter_mc/draw/done");
        EXPECT_EQ(Data::eggs.patArray[std::size_t(c.selected)], 2) << c.selected;
        EXPECT_EQ(w.holder()->currentLabel(), "eggs");
        for (int n = 1; n <= 5; ++n) {
            auto pic = activities::eggs::EggResults::picture(n);
            EXPECT_EQ(bool(pic), c.picture && n == c.selected) << c.selected << " egg " << n;
            if (!pic) continue;
            EXPECT_EQ(pic->width(), 800);
            EXPECT_EQ(pic->height(), 600);
            EXPECT_EQ(pic->getPixel32(220, 400) >> 24, 0xFFu) << "the red stroke";
            EXPECT_EQ(pic->getPixel32(220, 300) >> 24, 0u) << "no pattern in the picture, nothing painted there";
            EXPECT_EQ(pic->getPixel32(20, 20) >> 24, 0u);
        }
        if (!c.picture) {
            for (int n = 1; n <= 5; ++n) EXPECT_EQ(Data::eggs.patArray[std::size_t(n)], 12);
        }
    }
}

// The picture's drawings follow the paint as it is laid on, frame by frame, so "Done!" draws
// no stroke afresh; and the picture is the one a renderer without caches draws of the same
// work piece, bit for bit.
TEST(DressupDraw, ThePictureIsReadyAtDoneAndEqualsAFreshDrawingOfTheWorkPiece) {
    DrawWorld w;
    w.category(1);
    w.colour(1);
    w.stroke({{150, 300}, {200, 350}, {250, 380}, {290, 400}});
    w.stroke({{160, 480}, {230, 470}});
    w.colour(6);
    w.stroke({{150, 450}, {260, 460}, {280, 520}});
    w.category(4);
    w.tap("easter_mc/draw/color_mc/b_2");  // a pattern: on the egg, never in its picture
    w.draw()->keepEgg();
    EXPECT_EQ(bitmapRenderer().stats().rasterised, 0);
    auto picture = activities::eggs::EggResults::picture(Data::eggs.selectedNail);
    ASSERT_TRUE(picture);

    Renderer fresh;
    fresh.setCaching(false);
    Surface expected = Surface::argb(picture->width(), picture->height());
    fresh.draw(*w.work(), expected.get(), Matrix{}, w.rt().stage().quality());
    cairo_surface_flush(expected.get());
    const unsigned char* want = cairo_image_surface_get_data(expected.get());
    const int wantStride = cairo_image_surface_get_stride(expected.get());
    int differing = 0, painted = 0;
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            std::uint32_t got, exact;
            std::memcpy(&got, picture->data() + y * picture->stride() + x * 4, 4);
            std::memcpy(&exact, want + y * wantStride + x * 4, 4);
            differing += got != exact;
            painted += (got >> 24) != 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(painted, 1000);
}

// Looking at an egg again loses nothing: it opens with its pattern and its picture (paint and
// stickers), "done" without a touch hands back the same egg, new paint goes over the old, and
// "reset" is what starts afresh.
TEST(DressupDraw, AnEggOpenedAgainShowsItsDecorationAndDoneKeepsIt) {
    namespace EggResults = activities::eggs::EggResults;
    DrawWorld w(3);
    w.category(1);
    w.colour(1);
    w.stroke({{150, 400}, {290, 400}});
    w.category(2);
    w.dropSticker(5, {EggCentre.x, EggCentre.y - 90});
    w.category(4);
    w.tap("easter_mc/draw/color_mc/b_2");
    w.tap("easter_mc/draw/done");
    auto first = EggResults::picture(3);
    ASSERT_TRUE(first);

    w.tap("easter_mc/deco/egg_3/p");  // (the egg's own bounds take in its whole picture)
    ASSERT_TRUE(w.draw());
    EXPECT_EQ(w.pattern()->currentFrame(), 2);
    auto shown = std::dynamic_pointer_cast<Bitmap>(w.paint()->childAt(0));
    ASSERT_TRUE(shown) << "the picture lies at the bottom of the paint layer";
    EXPECT_EQ(shown->bitmapData(), first);
    w.tap("easter_mc/draw/done");
    auto again = EggResults::picture(3);
    ASSERT_TRUE(again);
    EXPECT_EQ(Data::eggs.patArray[3], 2);
    for (Point p : {Point{220, 400}, Point{EggCentre.x, EggCentre.y - 90}, Point{220, 300}, Point{20, 20}}) {
        const std::uint32_t before = first->getPixel32(int(p.x), int(p.y));
        const std::uint32_t after = again->getPixel32(int(p.x), int(p.y));
        for (int shift : {0, 8, 16, 24}) {
            EXPECT_NEAR(int((before >> shift) & 0xFF), int((after >> shift) & 0xFF), 2) << p.x << "," << p.y;
        }
    }
    EXPECT_EQ(first->getPixel32(int(EggCentre.x), int(EggCentre.y - 90)) >> 24, 0xFFu) << "the sticker is in it";

    // A second visit paints over what is there.
    w.tap("easter_mc/deco/egg_3/p");
    w.category(1);
    w.colour(2);
    w.stroke({{150, 450}, {290, 450}});
    EXPECT_EQ(w.paint()->numChildren(), 2u) << "the picture, then the new colour's stroke shape";
    EXPECT_TRUE(std::dynamic_pointer_cast<Bitmap>(w.paint()->childAt(0)));

    // "reset" wipes every egg: the next visit starts plain.
    w.tap("easter_mc/draw/reset");
    w.seconds(1.5);
    ASSERT_EQ(w.holder()->currentLabel(), "eggs");
    w.tap("easter_mc/deco/egg_3");
    ASSERT_TRUE(w.draw());
    EXPECT_EQ(w.pattern()->currentFrame(), w.pattern()->totalFrames());
    for (std::size_t i = 0; i < w.paint()->numChildren(); ++i) {
        EXPECT_FALSE(std::dynamic_pointer_cast<Bitmap>(w.paint()->childAt(i)));
    }
}

// The way out of every game, from the drawing screen too: "back" asks, "no" stays, and "yes"
// leaves for the hub with the egg kept as "Done!" would have handed it back.
TEST(DressupDraw, BackAsksAndYesLeavesForTheHubKeepingTheEgg) {
    namespace EggResults = activities::eggs::EggResults;
    DrawWorld w(3);
    w.category(4);
    w.tap("easter_mc/draw/color_mc/b_2");
    ASSERT_NO_FATAL_FAILURE(
        leaveThroughTheBackPanel(w, "easter_mc/draw", [&] { EXPECT_EQ(w.holder()->currentLabel(), "egg"); }));
    EXPECT_EQ(EggResults::pattern(3), 2);
    EXPECT_TRUE(EggResults::picture(3));
}

TEST(DressupDraw, SetAllGivesEveryEggThePatternAndTheVerySamePicture) {
    DrawWorld w(1);
    w.category(4);
    w.tap("easter_mc/draw/color_mc/b_9");
    w.tap("easter_mc/draw/setAll");
    auto first = activities::eggs::EggResults::picture(1);
    ASSERT_TRUE(first);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Data::eggs.patArray[std::size_t(n)], 9) << n;
        EXPECT_EQ(activities::eggs::EggResults::picture(n), first) << n;
    }
    EXPECT_EQ(w.holder()->currentLabel(), "eggs");
    for (int n = 1; n <= 5; ++n) {
        auto holder = std::dynamic_pointer_cast<Container>(w.find("easter_mc/deco/egg_" + std::to_string(n) + "/n"));
        ASSERT_EQ(holder->numChildren(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<Bitmap>(holder->childAt(0))->bitmapData(), first);
    }
}

TEST(DressupDraw, ResetClearsEveryEggAndReturnsToTheEggs) {
    DrawWorld w;
    Data::eggs.patArray[2] = 4;
    Data::eggs.bitmapToTransfer2 = std::make_shared<BitmapData>(8, 8);
    w.tap("easter_mc/draw/reset");
    EXPECT_EQ(w.holder()->currentLabel(), "Reset");
    EXPECT_EQ(Data::eggs.patArray[2], 12);
    EXPECT_FALSE(Data::eggs.bitmapToTransfer2);
    w.seconds(1.5);
    EXPECT_EQ(w.holder()->currentLabel(), "eggs");
}

TEST(DressupDraw, NothingOfTheScreenListensOnTheStageOnceItIsLeft) {
    // Whatever the screen was left for, the app then moves on to the loading screen (every
    // game screen listens on the stage for its idle hint): a listener of the screen that
    // stayed behind would still be there, beside what the loading screen has of its own.
    auto onLoading = [] {
        DrawWorld base;
        base.root->gotoAndStop("loading");
        base.frame();
        Stage& stage = base.rt().stage();
        return std::array<bool, 3>{stage.hasListener("mouseDown"), stage.hasListener("mouseMove"),
                                   stage.hasListener("mouseUp")};
    };
    const auto [down, move, up] = onLoading();
    for (const char* leave : {"done", "setAll", "reset", "another screen"}) {
        DrawWorld w;
        Stage& stage = w.rt().stage();
        w.category(1);
        w.colour(1);
        w.at(PointerAction::Down, {150, 300});  // a stroke under way, the cursor following
        ASSERT_TRUE(stage.hasListener("mouseMove"));
        if (std::string(leave) == "another screen") {
            w.root->gotoAndStop("loading");
            w.frame();
        } else {
            w.draw()->setDefaultMouse();  // (a tap would end the stroke first: leave mid-stroke)
            if (std::string(leave) == "done") w.draw()->goEnd2();
            else if (std::string(leave) == "setAll") w.draw()->setAllNails();
            else w.draw()->resetNails();
            w.frame();
        }
        EXPECT_FALSE(w.draw()) << leave;
        w.root->gotoAndStop("loading");
        w.frame();
        EXPECT_EQ(stage.hasListener("mouseDown"), down) << leave;
        EXPECT_EQ(stage.hasListener("mouseMove"), move) << leave;
        EXPECT_EQ(stage.hasListener("mouseUp"), up) << leave;
        stage.queuePointer(PointerAction::Move, 500, 300);  // nothing of the old screen may act
        w.frame();
        stage.queuePointer(PointerAction::Up, 500, 300);
        w.frame();
    }
}

// The idle hint: the hand taps at the first category button until one is opened, then at
// "done".
TEST(DressupDraw, AfterTheIdleTimeTheHandTapsAtACategoryThenAtDone) {
    DrawWorld w;
    auto draw = w.draw();
    HintHand& hand = draw->idleHint().hand();
    w.seconds(IdleHint::IdleSeconds - 0.5);
    EXPECT_FALSE(hand.shown());
    w.seconds(1);
    EXPECT_TRUE(handPointsAt(hand, *draw, "catButton_1"));
    w.category(1);
    EXPECT_FALSE(hand.shown());
    w.seconds(IdleHint::IdleSeconds + 0.2);
    EXPECT_TRUE(handPointsAt(hand, *draw, "done"));
}

TEST(DressupDraw, AHeldStickerIsLetGoWhenTheScreenIsLeft) {
    DrawWorld w;
    Stage& stage = w.rt().stage();
    w.category(2);
    auto button = w.find("easter_mc/draw/color_mc/b_1");
    Rect b = button->boundsInStage();
    stage.queuePointer(PointerAction::Down, b.x + b.width / 2, b.y + b.height / 2);
    w.frame();
    ASSERT_TRUE(stage.hasListener("mouseMove"));
    w.root->gotoAndStop("loading");
    w.frame();
    DrawWorld base;
    base.root->gotoAndStop("loading");
    base.frame();
    EXPECT_EQ(stage.hasListener("mouseMove"), base.rt().stage().hasListener("mouseMove"));
    stage.queuePointer(PointerAction::Up, 300, 300);
    w.frame();
}

}  // namespace
}  // namespace pv::test
