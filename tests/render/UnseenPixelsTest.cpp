// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Work on pixels nobody sees is not done: a figure that leaves no paint (an invisible backing
// kept for hit tests) makes no drawing and no repaint, and what lies wholly under an opaque
// drawing over all the repaint is neither cleared nor composed. The picture stays the one the
// pieces compose, bit for bit.
#include <gtest/gtest.h>

#include <string>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/render/RenderPieces.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

// The stage as every piece composes it, bottom first, over the white background: each child
// drawn with Renderer::draw, which composes everything it is given.
Surface composedByHand(const Stage& stage) {
    Surface s = test::filledSurface(1280, 800, 0xFFFFFFFF);
    Renderer r;
    for (const auto& c : stage.children()) r.draw(*c, s.get(), c->localMatrix(), stage.quality());
    return s;
}

// A backing that paints nothing over the whole stage, and a small card on it, moving 10 px.
TEST(UnseenPixels, ABackingThatPaintsNothingIsNeitherDrawnNorRepainted) {
    struct Case {
        std::string name;
        std::function<void(Graphics&)> backing;
        bool art;
    } cases[] = {
        {"transparent fill", [](Graphics& g) { g.beginFill(0, 0); g.drawRect(0, 0, 1280, 800); g.endFill(); }, false},
        {"transparent fill and line, as art",
         [](Graphics& g) {
             g.lineStyle(8, 0x000000, 0);
             g.beginFill(0, 0);
             g.drawRect(-20, -20, 1320, 840);
             g.endFill();
             g.noLine();
         },
         true},
    };
    for (const auto& c : cases) {
        test::StageView view;
        view.stage.addChild(test::rect(0, 0, 1280, 800, 0x88CCFF));
        auto strip = std::make_shared<Shape>();
        c.backing(strip->graphics());
        strip->graphics().beginFill(0xC98A4B);
        strip->graphics().drawRoundRect(40, 300, 60, 40, 8);
        strip->graphics().endFill();
        if (c.art) strip->setArtKey("Strip#1");
        view.stage.addChild(strip);
        view.render();
        // The sky's drawing and the card's: nothing the size of the backing.
        EXPECT_LT(view.stats().cacheBytes, std::size_t(1280 * 800 * 4 + 100000)) << c.name;
        strip->setX(10);
        view.render();
        const auto& box = view.stats().repaintedBox;
        EXPECT_FALSE(view.stats().fullRepaint) << c.name;
        EXPECT_LE(box.w, 75) << c.name;
        EXPECT_LE(box.h, 45) << c.name;
        EXPECT_TRUE(test::sameBytes(view.target.get(), composedByHand(view.stage).get())) << c.name;
    }
}

// A scene under a backdrop drawing larger than the stage (its hills run past the edges, so
// it is opaque only over the stage): a mover above it repaints without what lies beneath.
TEST(UnseenPixels, WhatLiesUnderAnOpaqueDrawingOverTheRepaintIsNotComposed) {
    auto backdrop = [](double alpha) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x88CCFF, alpha);
        s->graphics().drawRect(0, 0, 1280, 800);
        s->graphics().endFill();
        s->graphics().beginFill(0x5CBF4C, alpha);
        s->graphics().drawEllipse(640, 800, 900, 40);
        s->graphics().endFill();
        s->setArtKey("Meadow#1");
        return s;
    };
    struct Case {
        std::string name;
        double alpha;          // of the backdrop's paint
        bool over;             // the mover is over the backdrop (else beneath it)
        int leftOut;           // pieces left out by the repaint after the move
    } cases[] = {
        {"opaque backdrop", 1, true, 2},
        {"translucent backdrop", 0.9, true, 0},
        {"the mover beneath an opaque backdrop", 1, false, 3},
    };
    for (const auto& c : cases) {
        test::StageView view;
        auto hidden = test::rect(100, 100, 300, 200, 0xFF0000);
        auto mover = test::rect(500.25, 300, 120, 90, 0x3366FF, 0.8);
        view.stage.addChild(hidden);
        if (!c.over) view.stage.addChild(mover);
        view.stage.addChild(test::rect(0, 0, 1280, 800, 0xFFFF00));
        view.stage.addChild(backdrop(c.alpha));
        if (c.over) view.stage.addChild(mover);
        view.render();
        EXPECT_TRUE(test::sameBytes(view.target.get(), composedByHand(view.stage).get())) << c.name;
        mover->setPosition(560.5, 330);
        view.render();
        EXPECT_FALSE(view.stats().fullRepaint) << c.name;
        EXPECT_EQ(view.stats().underOpaque, c.leftOut) << c.name;
        EXPECT_TRUE(test::sameBytes(view.target.get(), composedByHand(view.stage).get())) << c.name;
    }
}

// A screen's opaque backdrop over the root's (an art drawing larger than the stage): the
// root's is never made while hidden, and is made the moment it shows. One made before it was
// hidden stays as any drawing not shown for a while does.
TEST(UnseenPixels, ADrawingHiddenUnderAnOpaqueBackdropIsNotMadeUntilItShows) {
    auto artRect = [](double x, double y, double w, double h, std::uint32_t rgb, const char* key) {
        auto s = test::rect(x, y, w, h, rgb);
        s->setArtKey(key);
        return s;
    };
    const std::size_t rootBytes = std::size_t(1602) * 802 * 4;  // its drawing, at most
    for (bool madeBefore : {false, true}) {
        const std::string name = madeBefore ? "shown first" : "hidden from the start";
        test::StageView view;
        auto root = artRect(-160, 0, 1600, 800, 0x88CCFF, "Root#1");
        auto screen = artRect(0, 0, 1280, 800, 0xFFEEDD, "Screen#1");
        auto mover = test::rect(500, 300, 60, 60, 0x3366FF);
        view.stage.addChild(root);
        if (madeBefore) view.render();
        view.stage.addChild(screen);
        view.stage.addChild(mover);
        view.render();
        EXPECT_EQ(view.stats().rasterised, 2) << name;  // the screen's backdrop and the mover, never the root's
        for (int frame = 0; frame < 100; ++frame) {
            mover->setX(500 + frame % 7);
            view.render();
            EXPECT_EQ(view.stats().rasterised, 0) << name;
        }
        if (!madeBefore) {
            EXPECT_LT(view.stats().cacheBytes, rootBytes) << name;
        }
        // The screen goes: the root's shows again (made in that frame, unless it was kept).
        view.stage.removeChild(screen.get());
        view.render();
        EXPECT_EQ(view.stats().rasterised, madeBefore ? 0 : 1) << name;
        EXPECT_TRUE(test::sameBytes(view.target.get(), composedByHand(view.stage).get())) << name;
    }
}

// Where a drawing is wholly opaque is found from its pixels: a card's body between its
// rounded corners, a backdrop's whole area; nothing for a ring or a translucent card. Every
// pixel within it is opaque (it is copied, not composed).
TEST(UnseenPixels, TheOpaqueCoreOfADrawingHoldsOnlyOpaquePixels) {
    struct Case {
        std::string name;
        std::function<void(Graphics&)> draw;
        double leastShare;  // of the drawing's area; 0: no core
    } cases[] = {
        {"backdrop", [](Graphics& g) { g.beginFill(0x88CCFF); g.drawRect(0, 0, 400, 300); g.endFill(); }, 0.97},
        {"rounded card",
         [](Graphics& g) {
             g.lineStyle(4, 0x884400);
             g.beginFill(0xFFCC33);
             g.drawRoundRect(0, 0, 320, 330, 60);
             g.endFill();
         },
         0.6},
        {"ring", [](Graphics& g) { g.lineStyle(20, 0x3366CC); g.drawCircle(150, 150, 120); }, 0},
        {"translucent card", [](Graphics& g) { g.beginFill(0xFFCC33, 0.95); g.drawRect(0, 0, 300, 200); g.endFill(); }, 0},
    };
    for (const auto& c : cases) {
        test::StageView view;
        auto shape = std::make_shared<Shape>();
        c.draw(shape->graphics());
        shape->setArtKey("Card#" + c.name);
        shape->setPosition(100.25, 50);
        view.stage.addChild(shape);
        view.render();
        // The piece as render() sees it: the cached drawing at its place.
        Surface own = Surface::argb(1280, 800);
        Renderer drawer;
        drawer.draw(*shape, own.get(), shape->localMatrix(), view.stage.quality());
        const Rect drawn = shape->boundsInStage();
        render::Piece piece;
        piece.surf = own;
        piece.still = true;
        piece.bounds = PixelRect::covering(drawn.x, drawn.y, drawn.right(), drawn.bottom(), 1);
        const PixelRect core = render::opaqueCore(piece, {0, 0, 1280, 800});
        const double share = double(core.w) * core.h / (drawn.width * drawn.height);
        if (c.leastShare == 0) {
            EXPECT_TRUE(core.empty()) << c.name;
        } else {
            EXPECT_GE(share, c.leastShare) << c.name;
        }
        for (int y = core.y; y < core.bottom(); ++y)
            for (int x = core.x; x < core.right(); ++x)
                ASSERT_EQ(test::alphaAt(own.get(), x, y), 255) << c.name << " at " << x << "," << y;
        // Moving over a scene, the cached picture is the one its pieces compose.
        view.stage.addChildAt(test::rect(0, 0, 1280, 800, 0x446688, 0.6), 0);
        for (int frame = 0; frame < 3; ++frame) {
            shape->setPosition(100.25 + 7 * frame, 50 + 3 * frame);
            view.render();
            EXPECT_TRUE(test::sameBytes(view.target.get(), composedByHand(view.stage).get())) << c.name << " " << frame;
        }
    }
}

}  // namespace
}  // namespace pv
