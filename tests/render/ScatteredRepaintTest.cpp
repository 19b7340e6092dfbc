// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A shower of small drawings that turn, grow, fall and fade over a still screen (the reward
// fanfare's confetti and stars): the area repainted is scattered over the stage, and every
// frame is bit for bit the frame a whole repaint gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

// A still screen: the root's picture, the screen's opaque one over it, rows of cards.
void addStillScreen(Stage& stage) {
    auto root = test::rect(-300, -10, 1880, 820, 0x336633);
    root->setArtKey("Root#0#1");
    stage.addChild(root);
    auto screen = test::rect(-200, 0, 1680, 800, 0x99DDFF);
    screen->setArtKey("Screen#0#1");
    stage.addChild(screen);
    for (int i = 0; i < 40; ++i) {
        auto card = test::rect(0, 0, 110, 90, 0x203040u * std::uint32_t(i % 5 + 1), 0.8);
        card->setPosition(30.5 + 125 * (i % 10), 40.25 + 190 * (i / 10));
        stage.addChild(card);
    }
}

// Pieces of confetti (one art drawing each, in a container of its own, as the art's graphic
// symbols are) and a few large stars, around the middle of the stage.
struct Shower {
    ContainerPtr root = test::group({});
    std::vector<ContainerPtr> pieces;

    Shower() {
        for (int i = 0; i < 31; ++i) {
            const bool star = i >= 28;
            auto shape = star ? test::rect(-100, -100, 200, 200, 0xFFCC00) : test::rect(-16, -10, 32, 20, 0xCC3366u + std::uint32_t(i % 6) * 0x2211);
            shape->setArtKey(std::string(star ? "Star" : "Confetti") + std::to_string(i % 6) + "#1");
            auto holder = test::group({shape});
            holder->setPosition(640, 400);
            root->addChild(holder);
            pieces.push_back(holder);
        }
    }
    // Frame f of the burst: each piece flies out, turning and growing, and fades at the end.
    void step(int f) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const double angle = 6.283 * double(i) / double(pieces.size());
            const double reach = 12.3 * f + 3.7 * double(i % 4);
            auto& p = pieces[i];
            p->setPosition(640 + std::cos(angle) * reach, 400 + std::sin(angle) * reach * 0.7 + 1.9 * f);
            p->setRotation(17.0 * f + double(i));
            p->setScale(0.5 + 0.1 * f);
            p->setAlpha(f > 6 ? 1 - 0.08 * (f - 6) : 1);
        }
    }
};

// The shower (its first `pieces`) over the still screen, drawn frame by frame by the renderer
// under test and by one that repaints the whole stage every frame.
struct ShowerOverScreen {
    test::StageView view;
    Renderer whole;
    Surface wholeTarget = Surface::argb(1280, 800);
    Shower shower;

    explicit ShowerOverScreen(std::size_t pieces = 31) {
        whole.setDirtyRepaint(false);
        addStillScreen(view.stage);
        while (shower.pieces.size() > pieces) {
            shower.root->removeChild(shower.pieces.back().get());
            shower.pieces.pop_back();
        }
        view.stage.addChild(shower.root);
    }
    void frame(int f) {
        shower.step(f);
        view.render();
        whole.render(view.stage, wholeTarget.get());
    }
    bool sameAsWhole() const { return test::sameBytes(view.target.get(), wholeTarget.get()); }
};

TEST(ScatteredRepaint, MovingDrawingsAreComposedEachInItsOwnRectangle) {
    ShowerOverScreen w;
    w.frame(0);
    for (int f = 1; f < 12; ++f) {
        w.frame(f);
        ASSERT_FALSE(w.view.stats().fullRepaint) << "frame " << f;
        // Each piece moved, so its whole rectangle is repainted: it is composed there once,
        // not once for every band of the scattered area.
        EXPECT_GE(w.view.stats().composedAlone, int(w.shower.pieces.size())) << "frame " << f;
        EXPECT_TRUE(w.sameAsWhole()) << "frame " << f;
    }
}

// The still screen beneath is kept in a backdrop that fills in as the shower repaints over
// it: where it holds the screen, the screen is copied, not composed again; where it is
// filled, the root's picture hidden under the screen's is not composed. A screen that changed
// itself before (a backdrop of the root's picture alone) gets one of all of it. A single
// small piece moving costs too little to be worth a stage-sized copy, and gets none.
TEST(ScatteredRepaint, TheScreenBeneathComesFromABackdropThatFillsIn) {
    struct Case {
        const char* what;
        std::size_t pieces;
        bool screenMovedFirst;
        bool backdrop;
    };
    for (const Case& c : {Case{"shower", 31, false, true}, Case{"shower after the screen moved", 31, true, true},
                          Case{"one piece", 1, false, false}}) {
        ShowerOverScreen w(c.pieces);
        if (c.screenMovedFirst) {
            for (int f = 0; f < 4; ++f) {
                w.view.stage.childAt(1)->setX(f % 2);
                w.view.render();
            }
        }
        int framesFromBackdrop = 0, framesFromAnyBackdrop = 0;
        for (int f = 0; f < 16; ++f) {
            w.frame(f);
            const Renderer::Stats& stats = w.view.stats();
            if (stats.fromBackdrop > 0) ++framesFromAnyBackdrop;
            if (stats.fromBackdrop == 42) ++framesFromBackdrop;  // the whole still screen
            if (f > 0 && !c.screenMovedFirst) {
                EXPECT_EQ(stats.underOpaque, 1) << c.what << " frame " << f << ": the root's picture";
            }
            EXPECT_TRUE(w.sameAsWhole()) << c.what << " frame " << f;
        }
        if (c.backdrop) EXPECT_GE(framesFromBackdrop, 6) << c.what;
        else EXPECT_EQ(framesFromAnyBackdrop, 0) << c.what;
    }
}

}  // namespace
}  // namespace pv
