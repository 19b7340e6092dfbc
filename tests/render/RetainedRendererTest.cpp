// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The retained renderer: cached and fresh drawings agree, appended segments bring a drawing
// up to date bit for bit, and a partial repaint equals a full one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/render/PngExport.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

// Draws the same scenes through Renderer objects with different settings and compares the
// resulting surfaces. One renderer keeps its state from frame to frame while a reference has
// caching, dirty repaint or filter patching switched off. Stats are read straight after a render
// or draw, to show that the shortcut was really taken and not just that the picture is right.
// Random positions come from fixed seeds, so both sides and later runs see the same scene. The PNG
// tests write a bitmap or a rendered stage to disk, read it back with cairo and compare pixels.
struct Difference {
    long pixels = 0;
    int largest = 0;
};

// Walks a's width and height, so b must be at least as large. A pixel counts once however many of
// its channels differ, while largest keeps the biggest gap in a single channel: 0xFF102030 against
// 0xFF112032 adds one pixel and gives a largest of 2.
Difference compare(cairo_surface_t* a, cairo_surface_t* b) {
    Difference d;
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = test::rawPixel(a, x, y), q = test::rawPixel(b, x, y);
            if (p == q) continue;
            ++d.pixels;
            // Shifts of 0, 8, 16 and 24 take the four bytes apart, alpha included. Both bytes
            // become int before the subtraction, since unsigned values would wrap when q's byte is
            // the larger.
            for (int sh = 0; sh < 32; sh += 8)
                d.largest = std::max(d.largest, std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)));
        }
    return d;
}

// Shapes, art shapes, text, a bitmap, a masked and a filtered group, at uneven positions.
struct Scene {
    Stage stage;
    std::vector<DisplayObjectPtr> movers;

    // The fixed seed makes two scenes with the same count alike. Children are added in the order
    // shapes, eight labels, the masked group, the bitmap, so childAt(i) with i below the shape
    // count is shape i. With 120 shapes there are 14 movers: ten shapes, two labels, the bitmap
    // and the group.
    explicit Scene(int shapes = 120) {
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> x(-50, 1300), y(-50, 850), size(10, 120), unit(0, 1);
        for (int i = 0; i < shapes; ++i) {
            auto s = std::make_shared<Shape>();
            auto& g = s->graphics();
            // Every fourth shape is one of three art drawings, shared by key.
            bool art = i % 4 == 0;
            // Art shapes have i % 12 equal to 0, 4 or 8, and reseeding with that value makes
            // shapes 4, 16 and 28 draw the same numbers. Because 12 is a multiple of 3, they also
            // take the same branch between circle and rounded rectangle below.
            std::mt19937 artRng(std::uint32_t(i % 12));
            auto& r = art ? artRng : rng;
            g.lineStyle(1 + 6 * unit(r), std::uint32_t(unit(r) * 0xFFFFFF));
            g.beginFill(std::uint32_t(unit(r) * 0xFFFFFF), 0.5 + unit(r) / 2);
            if (i % 3 == 0) g.drawCircle(0, 0, size(r) / 2);
            else g.drawRoundRect(0, 0, size(r), size(r), 12);
            g.endFill();
            // Shapes with equal keys must have equal graphics, or a drawing shared by key would be
            // wrong for one of them. Shapes 4 and 16 both get "Art#4#1".
            if (art) s->setArtKey("Art#" + std::to_string(i % 12) + "#1");
            // Position and rotation come from the common generator even for art shapes, so copies
            // of one drawing land in different places and at different angles.
            s->setPosition(x(rng), y(rng));
            s->setRotation(i % 5 == 0 ? 30 * unit(rng) : 0);
            stage.addChild(s);
            // A multiple of 12 is also an art shape, so the moving shapes all carry the key
            // "Art#0#1".
            if (i % 12 == 0) movers.push_back(s);
        }
        for (int i = 0; i < 8; ++i) {
            auto t = std::make_shared<TextField>();
            t->setText("Label " + std::to_string(i));
            t->setBold(i % 2 == 0);
            t->setPosition(x(rng), y(rng));
            stage.addChild(t);
            if (i % 4 == 0) movers.push_back(t);
        }
        auto picture = test::rect(0, 0, 300, 200, 0x3366FF);
        auto mask = std::make_shared<Shape>();
        mask->graphics().beginFill(0);
        mask->graphics().drawCircle(150, 100, 90);
        // The mask is a child of the same group as the picture, so moving the holder carries both
        // along and their relation stays fixed.
        picture->setMask(mask);
        auto holder = test::group({picture, mask});
        holder->setPosition(400.3, 300.7);
        Filter glow;
        glow.kind = Filter::Kind::Glow;
        glow.color = 0xFFCC00;
        holder->setFilters({glow});
        stage.addChild(holder);
        auto pixels = std::make_shared<BitmapData>(16, 16, true, 0x80FF0000);
        auto bitmap = std::make_shared<Bitmap>(pixels, true);
        bitmap->setScale(3.3);
        bitmap->setPosition(900.5, 100.25);
        stage.addChild(bitmap);
        movers.push_back(bitmap);
        movers.push_back(holder);
    }
    // Shifts x by 3.37, 4.37 or 5.37 depending on the mover's index, and y by 1.61 on odd frames
    // or -0.9 on even ones. The fractions change where edges fall within a pixel, so a moved
    // drawing can't simply be copied by whole pixels.
    void step(int frame) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            auto& m = movers[i];
            m->setPosition(m->x() + 3.37 + double(i % 3), m->y() + (frame % 2 ? 1.61 : -0.9));
        }
    }
};

// Allows small rounding differences here, unlike the tests that ask for equal bytes. At scale 1
// the limit is 1024 of 1,024,000 pixels, and no channel may be off by more than 8. Four frames are
// drawn before comparing, so the cached side has had the chance to reuse what it kept.
TEST(RetainedRenderer, CachedAndFreshDrawingsOfTheSameSceneAgree) {
    for (double scale : {1.0, 0.7}) {
        Scene scene;
        Renderer cached, fresh;
        fresh.setCaching(false);
        int w = int(1280 * scale), h = int(800 * scale);
        Surface a = Surface::argb(w, h), b = Surface::argb(w, h);
        for (int frame = 0; frame < 4; ++frame) {
            scene.step(frame);
            cached.render(scene.stage, a.get(), scale);
            fresh.render(scene.stage, b.get(), scale);
        }
        Difference d = compare(a.get(), b.get());
        EXPECT_LE(double(d.pixels), 0.001 * w * h) << "scale " << scale;
        EXPECT_LE(d.largest, 8) << "scale " << scale;
        EXPECT_GT(cached.stats().reused, 50) << "the cached renderer reuses drawings";
    }
}

// Surface a is updated in place over six renders while b is painted once at the end. An area
// missed in one frame would stay stale on a unless a later repaint happened to cover it, so a
// single final comparison covers the whole run. The first render stands outside the loop because
// there is no earlier frame to build on.
TEST(RetainedRenderer, PartialRepaintEqualsAFullRepaint) {
    Scene scene;
    Renderer partial, full;
    full.setDirtyRepaint(false);
    Surface a = Surface::argb(1280, 800), b = Surface::argb(1280, 800);
    partial.render(scene.stage, a.get());
    for (int frame = 0; frame < 5; ++frame) {
        scene.step(frame);
        // Shape 5 is not a mover, so removing it leaves the movers list valid. Its old area has to
        // be repainted although no object there reports a change any more.
        if (frame == 3) scene.stage.removeChild(scene.stage.childAt(5).get());
        partial.render(scene.stage, a.get());
        EXPECT_FALSE(partial.stats().fullRepaint);
        EXPECT_LT(partial.stats().repaintedArea, 0.4 * 1280 * 800);
    }
    full.render(scene.stage, b.get());
    EXPECT_TRUE(test::sameBytes(a.get(), b.get()));
}

TEST(RetainedRenderer, NothingChangedRepaintsNothing) {
    Scene scene(20);
    Renderer r;
    Surface a = Surface::argb(1280, 800);
    r.render(scene.stage, a.get());
    // The stats checked below belong to this second render, with the scene untouched since the
    // first.
    r.render(scene.stage, a.get());
    EXPECT_EQ(r.stats().repaintedArea, 0);
    EXPECT_EQ(r.stats().repaintedBox.w, 0);
    EXPECT_EQ(r.stats().rasterised, 0);
    auto mover = scene.stage.childAt(0);
    mover->setX(mover->x() + 10);
    r.render(scene.stage, a.get());
    // Taken after the move, so these are the new bounds. The shape went right by 10, and the box
    // must reach at least its new right edge while staying well short of the stage width.
    Rect moved = mover->boundsInStage();
    const auto& box = r.stats().repaintedBox;
    EXPECT_LE(box.x, moved.x);
    EXPECT_GE(box.x + box.w, moved.right());
    EXPECT_LT(box.w, 400);
}

// Records one style, one moveTo and then count lineTo calls. The points range 60 beyond a 600 x
// 400 surface on each side, so some segments cross its border or lie partly outside.
ShapePtr randomStrokes(int count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(-60, 660), y(-60, 460);
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(100, 0xAA3300);
    s->graphics().moveTo(300, 200);
    for (int i = 0; i < count; ++i) s->graphics().lineTo(x(rng), y(rng));
    return s;
}

TEST(RetainedRenderer, ShapeBroughtUpToDateSegmentBySegmentEqualsAFreshDrawing) {
    auto full = randomStrokes(300, 11);
    auto growing = std::make_shared<Shape>();
    const auto& cmds = full->graphics().commands();
    Renderer cached, fresh;
    fresh.setCaching(false);
    for (double scale : {1.0, 0.75}) {
        Surface a = test::filledSurface(600, 400, 0xFFFFFFFF), b = test::filledSurface(600, 400, 0xFFFFFFFF);
        // The same shape and renderer serve both scales, so the second pass starts with an emptied
        // shape and a cache left over from the first.
        growing->graphics().clear();
        growing->graphics().lineStyle(100, 0xAA3300);
        growing->graphics().moveTo(300, 200);
        int appended = 0;
        // Commands 0 and 1 are the style and the moveTo, which were just repeated by hand, so
        // copying starts at the first lineTo.
        for (std::size_t i = 2; i < cmds.size(); ++i) {
            growing->graphics().lineTo(cmds[i].x, cmds[i].y);
            // A new scratch surface for each segment is thrown away after the draw. What carries
            // over from one step to the next is the renderer's own cached drawing.
            Surface scratch = Surface::argb(600, 400);
            cached.draw(*growing, scratch.get(), Matrix::scaling(scale, scale), 2);
            appended += cached.stats().appended;
        }
        cached.draw(*growing, a.get(), Matrix::scaling(scale, scale), 2);
        fresh.draw(*full, b.get(), Matrix::scaling(scale, scale), 2);
        // There are 300 segments, so the limit leaves room for a few full redraws, such as the
        // first one, but not for redrawing as a habit.
        EXPECT_GT(appended, 290) << "the cached drawing was extended, not redrawn";
        EXPECT_TRUE(test::sameBytes(a.get(), b.get())) << "scale " << scale;
    }
}

TEST(RetainedRenderer, StrokeInteriorReadsBackAsExactlyItsColour) {
    for (std::uint32_t c : {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x2288EEu, 0x7F7F7Fu, 0xF5E6D7u}) {
        auto stroke = std::make_shared<Shape>();
        stroke->graphics().lineStyle(100, c);
        stroke->graphics().moveTo(80.5, 90.25);
        stroke->graphics().lineTo(200.75, 120.5);
        // Drawn twice: once afresh and once from the renderer's cached drawing.
        for (int pass = 0; pass < 2; ++pass) {
            BitmapData bd(300, 220, false, 0xFFFFFFFF);
            bd.draw(*stroke);
            EXPECT_EQ(bd.getPixel(80, 90), c);
            EXPECT_EQ(bd.getPixel(140, 105), c);
            EXPECT_EQ(bd.getPixel(200, 150), c);
            // The stroke ends at (200.75, 120.5) with radius 50. This pixel's centre is about 39.8
            // away from there, beyond the end point but well within the cap.
            EXPECT_EQ(bd.getPixel(240, 121), c);  // inside the round cap
            // A white stroke on white has no visible edge, so the count of blended pixels below
            // would be zero.
            if (c == 0xFFFFFF) continue;
            int partial = 0;
            for (int y = 0; y < 220; ++y)
                for (int x = 0; x < 300; ++x) {
                    std::uint32_t p = bd.getPixel(x, y);
                    // Counts pixels that are neither the stroke colour nor the background, which
                    // are the antialiased ones on the outline.
                    partial += p != c && p != 0xFFFFFF;
                }
            EXPECT_GT(partial, 300);
            // Along the left edge of the cap, pixels straddling the outline are not colour c.
            for (int y = 60; y < 120; ++y) {
                // The left cap is centred at (80.5, 90.25) with radius 50, so it spans rows 40 to
                // 140 and the scanned rows 60 to 119 all cross it. The first pixel from the left
                // that isn't white lies on the outline and should be a blend.
                int x = 0;
                while (x < 300 && bd.getPixel(x, y) == 0xFFFFFF) ++x;
                if (x < 300) {
                    EXPECT_NE(bd.getPixel(x, y), c) << std::hex << c << std::dec << " row " << y;
                }
            }
        }
    }
}

TEST(PngExport, BitmapRoundTripsThroughAFile) {
    BitmapData bd(9, 7, true, 0);
    bd.setPixel32(0, 0, 0xFFFF0000);
    bd.setPixel32(8, 6, 0xFF00FF00);
    // In cairo's premultiplied form this half-transparent blue is 0x80000080. PNG stores it
    // unpremultiplied, and 128 * 255 / 128 gives 255 again, so the value survives both conversions
    // without rounding.
    bd.setPixel32(4, 3, 0x800000FF);
    std::string path = std::string(POSY_BINARY_DIR) + "/render_roundtrip.png";
    ASSERT_TRUE(writePng(path, bd));
    Surface back(cairo_image_surface_create_from_png(path.c_str()));
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(back.width(), 9);
    ASSERT_EQ(back.height(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            std::uint32_t raw;
            // Compares the stored 32-bit words rather than colours from getPixel32, so no
            // conversion can hide a difference. The row offset goes by stride, which may be larger
            // than 9 * 4 bytes.
            std::memcpy(&raw, bd.data() + y * bd.stride() + x * 4, 4);
            EXPECT_EQ(test::rawPixel(back.get(), x, y), raw) << x << "," << y;
        }
    std::remove(path.c_str());
}

TEST(PngExport, UnwritablePathIsReportedNotHidden) {
    BitmapData bd(2, 2);
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", bd, &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    // The cast picks the surface overload, as a bare nullptr would not name a type. A null surface
    // and the 0 x 0 bitmap below must both come back as false.
    EXPECT_FALSE(writePng("/tmp/never.png", static_cast<cairo_surface_t*>(nullptr), &error));
    BitmapData empty(0, 0);
    EXPECT_FALSE(writePng("/tmp/never.png", empty, &error));
}

TEST(PngExport, RenderedStageRoundTripsThroughAFile) {
    // Antialiased edges, text, a masked glowing group and a scaled bitmap: the stage is
    // opaque, so every pixel must come back exactly.
    Scene scene;
    Renderer r;
    Surface s = Surface::argb(1280, 800);
    r.render(scene.stage, s.get());
    std::string path = std::string(POSY_BINARY_DIR) + "/render_stage.png";
    ASSERT_TRUE(writePng(path, s.get()));
    Surface back(cairo_image_surface_create_from_png(path.c_str()));
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(back.width(), 1280);
    ASSERT_EQ(back.height(), 800);
    Difference d = compare(s.get(), back.get());
    // PNG holds unpremultiplied colour, so translucent pixels could lose low bits on the way there
    // and back. With alpha at 255 no such rounding arises, which is why zero differences can be
    // demanded.
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    std::remove(path.c_str());
}

// A picture shown through a paint layer (reveal), or wiped out by it (erase), while a
// stroke grows: only the new stroke's area is composed again, and the result equals a
// fresh drawing.
// Also a stroke that starts at a point, so that the reveal's drawing grows with its mask.
TEST(RetainedRenderer, GrowingStrokeRelationsArePatchedToTheSameResult) {
    for (int run = 0; run < 4; ++run) {
        const bool erase = run % 2 == 1, fromAPoint = run >= 2;
        const std::string what = std::string(erase ? "erase" : "reveal") + (fromAPoint ? " from a point" : "");
        Stage stage;
        auto pictureData = std::make_shared<BitmapData>(600, 400, false, 0xFF3366AA);
        for (int y = 0; y < 400; y += 40) pictureData->fillRect(Rect::of(0, y, 600, 20), 0xFFEECC44);
        auto picture = std::make_shared<Bitmap>(pictureData, true);
        auto target = test::group({picture});
        auto layer = std::make_shared<Container>();
        auto stroke = std::make_shared<Shape>();
        layer->addChild(stroke);
        layer->setCacheAsBitmap(true);
        target->setCacheAsBitmap(true);
        if (erase) {
            target->setBlendMode(BlendMode::Layer);
            layer->setBlendMode(BlendMode::Erase);
            target->addChild(layer);
            stage.addChild(target);
        } else {
            target->setMask(layer);
            stage.addChild(target);
            stage.addChild(layer);
        }
        stage.addChild(test::rect(500, 300, 200, 200, 0x00AA00));  // something on top
        stroke->graphics().lineStyle(100, 0x000000);
        stroke->graphics().moveTo(0, 0);
        stroke->graphics().lineTo(fromAPoint ? 10 : 600, fromAPoint ? 10 : 400);
        Renderer retained, fresh;
        fresh.setCaching(false);
        Surface a = Surface::argb(1280, 800), b = Surface::argb(1280, 800);
        retained.render(stage, a.get());
        std::mt19937 rng(4);
        std::uniform_real_distribution<double> x(0, 600), y(0, 400), step(-60, 60);
        int patched = 0;
        double repainted = 0;
        Point at{10, 10};
        for (int i = 0; i < 40; ++i) {
            // From a point: short steps, so the mask grows a little at a time.
            at = fromAPoint ? Point{std::clamp(at.x + step(rng), 0.0, 600.0), std::clamp(at.y + step(rng), 0.0, 400.0)}
                            : Point{x(rng), y(rng)};
            stroke->graphics().lineTo(at.x, at.y);
            retained.render(stage, a.get());
            // The layer of one stroke shows the stroke's own drawing (shared), the picture
            // under it is patched.
            patched += retained.stats().groupsPatched + retained.stats().groupsShared;
            repainted = std::max(repainted, retained.stats().repaintedArea);
        }
        fresh.render(stage, b.get());
        EXPECT_TRUE(test::sameBytes(a.get(), b.get())) << what;
        EXPECT_GE(patched, 40) << what;
        EXPECT_LT(repainted, 0.5 * 1280 * 800) << what;
    }
}

// Blurred stroke shapes (one per colour, as the egg painting makes them) growing segment by
// segment: each frame re-blurs only around the newest segment, yet the stage ends up bit for
// bit as a fresh drawing, at the blur's quality 1 and 2 and with a glow.
TEST(RetainedRenderer, GrowingBlurredStrokesArePatchedToTheSameResult) {
    for (int quality : {1, 2}) {
        Stage stage;
        stage.addChild(test::rect(100, 100, 300, 200, 0x3366AA));
        std::vector<ShapePtr> strokes;
        const std::uint32_t colours[3] = {0xFF3355, 0x33AA55, 0x2244FF};
        Filter blur;
        blur.kind = Filter::Kind::Blur;
        blur.blurX = blur.blurY = 10;
        blur.quality = quality;
        Filter glow;
        glow.kind = Filter::Kind::Glow;
        glow.color = 0xFFFF00;
        glow.blurX = glow.blurY = 6;
        glow.strength = 100;
        for (std::uint32_t colour : colours) {
            auto s = std::make_shared<Shape>();
            s->graphics().lineStyle(20, colour);
            s->graphics().moveTo(300, 300);
            // The third stroke alone gets blur followed by glow, so the chain of two filters is
            // patched as well as the single blur.
            s->setFilters(colour == colours[2] ? std::vector<Filter>{blur, glow} : std::vector<Filter>{blur});
            stage.addChild(s);
            strokes.push_back(s);
        }
        Renderer retained, wholeBlur, fresh;
        // This renderer still caches but filters whole groups again, which separates a mistake in
        // filter patching from one in the caching around it.
        wholeBlur.setFilterPatching(false);
        fresh.setCaching(false);
        Surface a = Surface::argb(1280, 800), b = Surface::argb(1280, 800), c = Surface::argb(1280, 800);
        retained.render(stage, a.get());
        wholeBlur.render(stage, c.get());
        std::mt19937 rng(7);
        // A walk in short steps that also leaves the stage.
        std::uniform_real_distribution<double> step(-90, 90);
        Point at{300, 300};
        int patched = 0;
        for (int i = 0; i < 90; ++i) {
            // A braced list is evaluated left to right, so x takes its random step before y. The
            // clamp lets the walk go up to 60 beyond the 1280 x 800 stage but not drift away for
            // good.
            at = {std::clamp(at.x + step(rng), -60.0, 1340.0), std::clamp(at.y + step(rng), -60.0, 860.0)};
            // Steps 0 to 29 extend the first stroke, 30 to 59 the second and 60 to 89 the third.
            // Each stroke after the first jumps from (300, 300) to wherever the walk has got to.
            strokes[std::size_t(i / 30)]->graphics().lineTo(at.x, at.y);
            retained.render(stage, a.get());
            if (i % 10 == 0) wholeBlur.render(stage, c.get());
            patched += retained.stats().groupsPatched;
        }
        // The last render in the loop was at step 80, so this one brings c up to date with steps
        // 81 to 89 before the comparison.
        wholeBlur.render(stage, c.get());
        fresh.render(stage, b.get());
        EXPECT_TRUE(test::sameBytes(a.get(), b.get())) << "quality " << quality;
        EXPECT_TRUE(test::sameBytes(c.get(), b.get())) << "quality " << quality;
        EXPECT_GE(patched, 80) << "quality " << quality;
    }
}

}  // namespace
}  // namespace pv
