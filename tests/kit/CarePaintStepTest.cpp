// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The paint step: set-up, strokes, the allowance, the progress clip, release and return, the
// tool's zone and sound, and finishing.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "kit/CareFixtureGame.h"

namespace pv::test {
namespace {

// The child `name` of the paint step drawn in another colour: a copy of its symbol under a
// new id (drawings are cached by symbol, so the original stays as it was).
std::function<void(ArtLibrary&)> recolour(const char* name, std::uint32_t rgb) {
    // The edit runs later, when the world is built, so it captures by copy. For the name that
    // copies only the pointer, so callers should pass a literal or other text that lives long
    // enough.
    return [=](ArtLibrary& art) {
        auto& symbols = art.mutableSymbols();
        for (auto& kf : symbols["CareGame"].layers[1].keyframes) {
            for (auto& inst : kf.instances) {
                if (inst.name != name) continue;
                // The colour is part of the id, so the same symbol in two colours gets two ids and
                // neither drawing is taken for the other.
                std::string id = inst.symbol + "Recoloured" + std::to_string(rgb);
                SymbolDef copy = symbols[inst.symbol];
                copy.id = id;
                // Only fill colours change; the geometry stays, so an area or swatch keeps its
                // size and place.
                for (auto& layer : copy.layers)
                    for (auto& k : layer.keyframes)
                        for (auto& c : k.drawing)
                            if (c.kind == GraphicsCommand::Kind::BeginFill) c.paint.color = rgb;
                symbols[id] = copy;
                // Only the matching instance is pointed at the copy. Others that use the original
                // symbol keep their colour.
                inst.symbol = id;
            }
        }
    };
}

// Starts the game directly on step 2, so no drag step has run and state such as endMove or
// currentMoveNr has to be set by the test that depends on it.
struct PaintWorld {
    explicit PaintWorld(CareSettings s = fixtureSettings(), std::function<void(ArtLibrary&)> edit = {})
        : w(careWorld(s, 2, std::move(edit))) {}
    CareWorld* operator->() { return w.get(); }
    const PaintStep& paint() { return w->game().paintStep(); }
    DisplayObjectPtr tool() { return w->child("drawTool_2"); }
    int progress() { return w->clip("loading")->currentFrame(); }
    // The step gives up its current tool when it completes, whereas a release keeps it, so this
    // tells a finished step from an interrupted one.
    bool finished() { return w->state().currentTool == nullptr; }
    // Counts the lines drawn so far. Comparing two readings shows whether events in between added
    // paint, even where that paint covers nothing of the area.
    int segments() {
        int n = 0;
        for (const auto& c : paint().stroke()->shape()->graphics().commands()) n += c.kind == GraphicsCommand::Kind::LineTo;
        return n;
    }
    std::unique_ptr<CareWorld> w;
};

// The allowance is a share of the area's pixels in whole numbers: 10000 * 2 / 100 = 200. The two
// relations differ in where the layer ends up, so it is looked up in the target for Erase and in
// the game for Reveal.
TEST(CarePaintStep, SetUpEmptiesTheLayerTakesTheSwatchColourAndAreaAndAppliesTheRelation) {
    for (PaintRelation relation : {PaintRelation::Reveal, PaintRelation::Erase}) {
        CareSettings s = fixtureSettings();
        s.paint.otherSteps = relation;
        PaintWorld w(s);
        auto target = w->clip("myObj_2");
        // Erasing moved the layer into the target.
        auto layer = (relation == PaintRelation::Erase ? target->childAs<Container>("draw_holder_2")
                                                       : w->game().childAs<Container>("draw_holder_2"));
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->numChildren(), 1u);  // the art's drawing is gone; the stroke shape is on
        EXPECT_EQ(layer->childAt(0), w.paint().stroke()->shape());
        EXPECT_EQ(w.paint().brushColor(), 0x3366CCu);
        EXPECT_EQ(w.paint().measure()->total(), 10000);
        EXPECT_EQ(w.paint().allowance(), 200);
        // For Reveal the paint is the target's mask, so the target shows where it is painted. For
        // Erase the paint removes pixels of its parent, and that blend mode needs the parent
        // composited as a layer of its own.
        if (relation == PaintRelation::Reveal) {
            EXPECT_EQ(target->mask(), layer);
        } else {
            EXPECT_EQ(layer->parent(), target.get());
            EXPECT_EQ(layer->blendMode(), BlendMode::Erase);
            EXPECT_EQ(target->blendMode(), BlendMode::Layer);
        }
    }
}

// The 10,000-pixel area: the step ends at the first event that leaves no more than the
// allowance uncovered, and the progress clip follows the covered share on the way.
TEST(CarePaintStep, TheStepEndsWhenNoMoreThanTheAllowanceIsLeftAndTheRestIsFilled) {
    struct Case {
        int percent;
        int allowance;
        PaintRelation relation;
    } cases[] = {{8, 800, PaintRelation::Reveal}, {2, 200, PaintRelation::Erase}};
    for (const auto& c : cases) {
        CareSettings s = fixtureSettings();
        s.paint.percentVar[2] = c.percent;
        s.paint.otherSteps = c.relation;
        s.paint.progressClip = "loading";
        PaintWorld w(s);
        ASSERT_EQ(w.paint().allowance(), c.allowance);
        auto tool = w.tool();
        auto target = w->child("myObj_2");
        w->downOn(*tool);
        EXPECT_EQ(w.progress(), 1);
        bool sawUnfinished = false;
        for (int x = 450; x <= 700 && !w.finished(); x += 2) {
            w->move(x, 350);
            const CoverageMeasure& m = *w.paint().measure();
            EXPECT_EQ(w.finished(), m.left() <= c.allowance) << c.percent << "% at x " << x;
            if (!w.finished()) {
                sawUnfinished = sawUnfinished || m.left() > c.allowance;
                EXPECT_EQ(w.progress(), std::max(1, m.covered() * 100 / m.total())) << x;
            }
        }
        ASSERT_TRUE(w.finished()) << c.percent;
        EXPECT_TRUE(sawUnfinished);
        EXPECT_EQ(w.progress(), 100);
        EXPECT_FALSE(tool->visible());
        // Let go as the step finishes, it is back on its resting point for whatever comes next.
        EXPECT_DOUBLE_EQ(tool->x(), 150);
        EXPECT_DOUBLE_EQ(tool->y(), 650);
        EXPECT_TRUE(w->rt().stage().pointerVisible());
        auto layer = w.paint().stroke()->shape()->parent();
        auto filled = std::dynamic_pointer_cast<Bitmap>(layer->childAt(layer->numChildren() - 1));
        ASSERT_TRUE(filled);
        EXPECT_EQ(filled->bitmapData()->getPixel(0, 0), 0x3366CCu);
        EXPECT_EQ(target->visible(), c.relation == PaintRelation::Reveal);
        int segments = w.segments();
        w->move(300, 300);  // strokes have stopped
        EXPECT_EQ(w.segments(), segments);
    }
}

// The step's end fills the rest of the area. Revealing or wiping a still target, the layer
// acts only over the target's picture, so the paint covers that picture with a margin, not
// the whole area, and the stage shows exactly what a fill of the whole area shows. A target
// with frames (a variant, an animation) may show more later: the whole area is painted.
TEST(CarePaintStep, TheRestIsFilledOverTheTargetsPictureWhenThatIsAllItCanShow) {
    // The target's symbol given a second frame (the same picture).
    auto framed = [](ArtLibrary& art) {
        auto& symbols = art.mutableSymbols();
        for (auto& kf : symbols["CareGame"].layers[1].keyframes)
            for (auto& inst : kf.instances) {
                if (inst.name != "myObj_2") continue;
                SymbolDef copy = symbols[inst.symbol];
                copy.id = inst.symbol + "Framed";
                copy.totalFrames = 2;
                for (auto& layer : copy.layers)
                    for (auto& k : layer.keyframes) k.span = std::max(k.span, 2);
                symbols[copy.id] = copy;
                inst.symbol = copy.id;
            }
    };
    struct Case {
        const char* what;
        PaintRelation relation;
        bool framed;
    };
    for (const Case& c : {Case{"revealing", PaintRelation::Reveal, false}, Case{"wiping", PaintRelation::Erase, false},
                          Case{"revealing a target of two frames", PaintRelation::Reveal, true}}) {
        CareSettings s = fixtureSettings();
        s.paint.otherSteps = c.relation;
        PaintWorld w(s, c.framed ? std::function<void(ArtLibrary&)>(framed) : nullptr);
        auto target = w->child("myObj_2");
        auto layer = w.paint().stroke()->shape()->parent();
        const Rect picture = target->getBounds(layer);  // before any paint (a wiping layer is inside it)
        w->downOn(*w.tool());
        for (int x = 450; x <= 700 && !w.finished(); x += 2) w->move(x, 350);
        ASSERT_TRUE(w.finished()) << c.what;
        auto filled = std::dynamic_pointer_cast<Bitmap>(layer->childAt(layer->numChildren() - 1));
        ASSERT_TRUE(filled) << c.what;
        const Rect covered = filled->getBounds(layer);
        if (c.framed) {
            EXPECT_EQ(filled->bitmapData()->width(), CoverageMeasure::Width) << c.what;
            EXPECT_EQ(filled->bitmapData()->height(), CoverageMeasure::Height) << c.what;
            continue;
        }
        EXPECT_LT(filled->bitmapData()->width(), CoverageMeasure::Width) << c.what;
        EXPECT_LE(covered.x, picture.x - 8) << c.what;
        EXPECT_LE(covered.y, picture.y - 8) << c.what;
        EXPECT_GE(covered.right(), picture.right() + 8) << c.what;
        EXPECT_GE(covered.bottom(), picture.bottom() + 8) << c.what;
        // The stage as it shows, and as it shows with the whole area filled instead.
        auto draw = [&] {
            Renderer fresh;
            fresh.setCaching(false);
            Surface surf = Surface::argb(1280, 800);
            fresh.render(w->rt().stage(), surf.get());
            return surf;
        };
        Surface bounded = draw();
        auto whole = std::make_shared<Bitmap>(std::make_shared<BitmapData>(
            CoverageMeasure::Width, CoverageMeasure::Height, false, 0xFF000000 | w.paint().brushColor()));
        layer->removeChild(filled.get());
        layer->addChild(whole);
        Surface wholeFill = draw();
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(bounded.get()), cairo_image_surface_get_data(wholeFill.get()),
                              std::size_t(cairo_image_surface_get_stride(bounded.get())) * 800),
                  0)
            << c.what;
    }
}

// With no black pixels the total and allowance are both 0, so nothing is left to cover. The white
// brush keeps its 10000 and 200 and still ends the step at once. The press alone does not end it;
// the first move does, wherever it lands.
TEST(CarePaintStep, AWhiteBrushOrAnAreaWithoutBlackEndsTheStepAtTheFirstStrokeEvent) {
    struct Case {
        const char* what;
        const char* child;
        std::uint32_t rgb;
        int total;
    } cases[] = {{"white brush", "aaa_2", 0xFFFFFF, 10000}, {"no black pixels", "maskMc_2", 0x808080, 0}};
    for (const auto& c : cases) {
        CareSettings s = fixtureSettings();
        s.paint.progressClip = "loading";
        PaintWorld w(s, recolour(c.child, c.rgb));
        EXPECT_EQ(w.paint().measure()->total(), c.total) << c.what;
        EXPECT_EQ(w.paint().allowance(), c.total * 2 / 100) << c.what;
        w->downOn(*w.tool());
        EXPECT_FALSE(w.finished()) << c.what;
        w->move(160, 650);  // nowhere near the area
        EXPECT_TRUE(w.finished()) << c.what;
        EXPECT_EQ(w.progress(), 100) << c.what;
        // The finger still down over the tool's zone changes nothing any more.
        w->move(420, 220);
        EXPECT_EQ(w->plays("ShowerSound"), 0) << c.what;
        EXPECT_EQ(std::dynamic_pointer_cast<Clip>(w.tool())->currentFrame(), 1) << c.what;
    }
}

TEST(CarePaintStep, HoldingStillPaintsEveryTickOrNothingAsTheGameCounts) {
    struct Case {
        PaintSettings::StrokeEvents events;
        int segments;
    } cases[] = {{PaintSettings::StrokeEvents::EveryTick, 10}, {PaintSettings::StrokeEvents::EveryPointerMove, 0}};
    for (const auto& c : cases) {
        CareSettings s = fixtureSettings();
        s.paint.strokeEvents = c.events;
        PaintWorld w(s);
        // A completed drag step leaves this at 2, and this world skipped that step.
        w->game().state().currentMoveNr = 2;
        w->downOn(*w.tool());
        EXPECT_EQ(w->clip("cursor")->currentFrame(), 2);
        // Taken after the press, so whatever the press itself drew is not counted among the ten
        // frames.
        int before = w.segments();
        w->frames(10);
        EXPECT_EQ(w.segments() - before, c.segments);
        // The stroke begins where the tool was pressed.
        const auto& cmds = w.paint().stroke()->shape()->graphics().commands();
        EXPECT_EQ(cmds[1].kind, GraphicsCommand::Kind::MoveTo);
        EXPECT_DOUBLE_EQ(cmds[1].x, 150);
        EXPECT_DOUBLE_EQ(cmds[1].y, 650);
    }
}

TEST(CarePaintStep, AReleaseReturnsTheToolKeepsThePaintAndTheToolIsNeverDead) {
    // Released on the stage, on the letterbox bar, past the window's bottom edge: the same.
    for (Point release : {Point{550, 350}, Point{-30, 350}, Point{550, 900}}) {
        PaintWorld w;
        auto tool = w.tool();
        // A release with no stroke under way (a tap on the background) leaves the tool alone:
        // it is taken up at once.
        w->up(700, 700);
        w->downOn(*tool);
        EXPECT_FALSE(w->rt().stage().pointerVisible()) << release.x;
        w->move(550, 350);
        int covered = w.paint().measure()->covered();
        EXPECT_GT(covered, 0);
        w->up(release.x, release.y);
        EXPECT_TRUE(w->rt().stage().pointerVisible()) << release.x;
        EXPECT_EQ(tool->mouseEnabled(), true);
        // Pressed again on its way home, it is taken up where it is.
        w->frames(3);
        Point midway{tool->x(), tool->y()};
        EXPECT_GT(std::hypot(midway.x - 150, midway.y - 650), 10) << release.x;
        w->downOn(*tool);
        EXPECT_FALSE(w->rt().stage().pointerVisible()) << release.x;
        w->frames(10);
        EXPECT_DOUBLE_EQ(tool->x(), midway.x) << release.x;
        w->up(tool->x(), tool->y());
        w->frames(10);
        EXPECT_DOUBLE_EQ(tool->x(), 150);
        EXPECT_DOUBLE_EQ(tool->y(), 650);
        // The paint stays; a stroke off the area adds nothing.
        w->downOn(*tool);
        w->move(150, 640);
        EXPECT_EQ(w.paint().measure()->covered(), covered) << release.x;
    }
}

TEST(CarePaintStep, TheHintReturnsAfterAReleaseAsTheGameSays) {
    struct Case {
        const char* what;
        bool releaseShowsHint, endMove, atRelease, afterReturn;
    } cases[] = {
        {"shown at release", true, true, true, true},
        {"after the return, before the first step is done", false, false, false, true},
        {"not at all once the first step is done", false, true, false, false},
    };
    // The hint is read twice, right after the release and again after ten frames, when the return
    // is over, because the settings decide at which of the two moments it appears.
    for (const auto& c : cases) {
        CareSettings s = fixtureSettings();
        s.paint.releaseShowsHint = c.releaseShowsHint;
        PaintWorld w(s);
        w->game().state().endMove = c.endMove;
        auto hint = w->child("hint_mc");
        w->downOn(*w.tool());
        EXPECT_FALSE(hint->visible()) << c.what;
        w->up(300, 700);
        EXPECT_EQ(hint->visible(), c.atRelease) << c.what;
        w->frames(10);
        EXPECT_EQ(hint->visible(), c.afterReturn) << c.what;
    }
}

// Frame 1 is the resting look and frame 2 the working one. The point (420, 220) is inside the zone
// and (300, 700) outside, so the two rules part at the press and on leaving the zone. The sound
// has played once by the time the zone is reached under either rule.
TEST(CarePaintStep, TheToolsLookFollowsTheZoneOrTheHoldAsTheGameSays) {
    struct Case {
        const char* what;
        bool whileHeld;
        int pressed, inZone, outOfZone, released;
    } cases[] = {{"over the zone", false, 1, 2, 1, 1}, {"while held", true, 2, 2, 2, 1}};
    for (const auto& c : cases) {
        CareSettings s = fixtureSettings();
        s.workingLookWhileHeld = c.whileHeld;
        PaintWorld w(s);
        auto tool = std::dynamic_pointer_cast<Clip>(w.tool());
        w->downOn(*tool);
        EXPECT_EQ(tool->currentFrame(), c.pressed) << c.what;
        w->move(420, 220);
        EXPECT_EQ(tool->currentFrame(), c.inZone) << c.what;
        EXPECT_EQ(w->plays("ShowerSound"), 1) << c.what;
        w->move(300, 700);
        EXPECT_EQ(tool->currentFrame(), c.outOfZone) << c.what;
        w->up(300, 700);
        EXPECT_EQ(tool->currentFrame(), c.released) << c.what;
    }
}

// The tool sound plays to its end, and again while the tool is still at work.
TEST(CarePaintStep, TheToolSoundPlaysAgainOnlyWhileTheToolIsAtWorkAndIsNeverCutShort) {
    PaintWorld w;
    double seconds = w->sound().lengthMs("ShowerSound") / 1000;
    // With a length of 0 the waits below would prove nothing about a sound reaching its end.
    ASSERT_GT(seconds, 0);
    w->downOn(*w.tool());
    w->move(420, 220);
    w->move(430, 230);  // a second entry while it plays starts nothing
    EXPECT_EQ(w->plays("ShowerSound"), 1);
    // The tool is still held in the zone when the first play ends, which is what starts the
    // second.
    w->seconds(seconds + 0.1);
    EXPECT_EQ(w->plays("ShowerSound"), 2);
    w->move(300, 700);  // out of the zone: the tool's resting look
    w->up(300, 700);
    EXPECT_EQ(w->sound().playingCount(), 1);  // the release does not stop it
    // Waits past the end of the second play. The tool is now at rest, so the count stays at 2 and
    // nothing is left playing.
    w->seconds(seconds + 0.1);
    EXPECT_EQ(w->plays("ShowerSound"), 2);
    EXPECT_EQ(w->sound().playingCount(), 0);
}

}  // namespace
}  // namespace pv::test
