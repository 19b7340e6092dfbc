// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Composition rules of the renderer on small scenes, with exact pixel expectations.
#include <gtest/gtest.h>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

using test::drawn;
using test::group;
using test::rect;

// The rectangle spans x 10 to 39 and y 20 to 24. The cases take its first and last pixels and the
// neighbours just outside, so a shift by one pixel on either axis is caught.
TEST(Renderer, FilledRectangleCoversExactlyItsPixels) {
    auto bd = drawn(*rect(10, 20, 30, 5, 0xFF0000));
    struct Case {
        int x, y;
        std::uint32_t rgb;
    } cases[] = {{10, 20, 0xFF0000}, {39, 24, 0xFF0000}, {25, 22, 0xFF0000}, {9, 20, 0xFFFFFF},
                 {40, 20, 0xFFFFFF}, {10, 25, 0xFFFFFF}, {10, 19, 0xFFFFFF}};
    for (const auto& c : cases) EXPECT_EQ(bd->getPixel(c.x, c.y), c.rgb) << c.x << "," << c.y;
    EXPECT_EQ(bd->getPixel32(10, 20), 0xFFFF0000u);
    // Reads outside the bitmap give 0, which also differs from the white ground.
    EXPECT_EQ(bd->getPixel(-1, 0), 0u);
    EXPECT_EQ(bd->getPixel32(64, 0), 0u);
}

TEST(Renderer, ContainerWithAlphaIsComposedAsOneGroup) {
    auto c = group({rect(0, 0, 20, 20, 0xFF0000), rect(10, 0, 20, 20, 0xFF0000)});
    c->setAlpha(0.5);
    auto holder = group({c});
    auto bd = drawn(*holder);
    // The overlap is no darker than the rest: the group was flattened before its alpha.
    EXPECT_EQ(bd->getPixel(5, 5), bd->getPixel(15, 5));
    // Red at half strength over white leaves the red channel at 255 and brings green down to about
    // 128.
    EXPECT_NEAR(int((bd->getPixel(15, 5) >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(bd->getPixel(15, 5) >> 16, 0xFFu);
    // Two separate half-transparent shapes do add up where they overlap.
    auto a = rect(0, 0, 20, 20, 0xFF0000), b = rect(10, 0, 20, 20, 0xFF0000);
    a->setAlpha(0.5);
    b->setAlpha(0.5);
    auto loose = drawn(*group({a, b}));
    // Blended one after the other, green goes from 255 to about 128 and then to about 64 in the
    // overlap.
    EXPECT_LT((loose->getPixel(15, 5) >> 8) & 0xFF, (loose->getPixel(5, 5) >> 8) & 0xFF);
}

// The mask covers 20 to 29 on both axes. Its green colour plays no part in the result and serves
// to reveal whether the mask gets drawn itself.
TEST(Renderer, MaskShowsTheMaskedObjectOnlyWhereTheMaskHasPaint) {
    auto picture = rect(0, 0, 60, 60, 0x0000FF);
    auto mask = rect(20, 20, 10, 10, 0x00FF00);
    picture->setMask(mask);
    auto scene = group({picture, mask});
    auto bd = drawn(*scene);
    EXPECT_EQ(bd->getPixel(25, 25), 0x0000FFu);
    EXPECT_EQ(bd->getPixel(20, 20), 0x0000FFu);
    EXPECT_EQ(bd->getPixel(19, 25), 0xFFFFFFu);  // outside the mask: nothing
    EXPECT_EQ(bd->getPixel(5, 5), 0xFFFFFFu);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_NE(bd->getPixel(x, y), 0x00FF00u) << "the mask itself is not drawn";
    // A mask moved with its own transform masks where it now is.
    mask->setPosition(20, 0);
    // Moved by 20, the mask covers x 40 to 49, so the old spot is empty and a new part of the
    // picture shows.
    bd = drawn(*scene);
    EXPECT_EQ(bd->getPixel(45, 25), 0x0000FFu);
    EXPECT_EQ(bd->getPixel(25, 25), 0xFFFFFFu);
}

TEST(Renderer, EraseChildWipesItsLayerParentOut) {
    auto background = rect(0, 0, 64, 64, 0x00FF00);
    auto picture = rect(0, 0, 40, 40, 0x0000FF);
    auto eraser = rect(10, 10, 10, 10, 0xFF0000);
    // What counts for erasing is the eraser's opacity; its red must not appear while the parent is
    // a layer.
    eraser->setBlendMode(BlendMode::Erase);
    auto layer = group({picture, eraser});
    layer->setBlendMode(BlendMode::Layer);
    // The background stays outside the layer, so erasing inside the layer's own image cannot touch
    // it.
    auto scene = group({background, layer});
    auto bd = drawn(*scene);
    EXPECT_EQ(bd->getPixel(15, 15), 0x00FF00u);  // the layer is wiped: what is beneath shows
    EXPECT_EQ(bd->getPixel(5, 5), 0x0000FFu);
    EXPECT_EQ(bd->getPixel(50, 50), 0x00FF00u);
    // Without a layer parent an erase child is drawn as a normal one.
    layer->setBlendMode(BlendMode::Normal);
    bd = drawn(*scene);
    EXPECT_EQ(bd->getPixel(15, 15), 0xFF0000u);
}

// Both displays refer to the same pixel object. Changing it touches neither display, so the second
// render has to notice the change through the shared pixels.
TEST(Renderer, BitmapSharedByTwoDisplaysShowsInBothAndFollowsItsChanges) {
    auto pixels = std::make_shared<BitmapData>(10, 10, true, 0xFFFF0000);
    auto left = std::make_shared<Bitmap>(pixels), right = std::make_shared<Bitmap>(pixels);
    right->setX(20);
    test::StageView view;
    view.stage.addChild(group({left, right}));
    view.render();
    EXPECT_EQ(view.rgbAt(5, 5), 0xFF0000u);
    EXPECT_EQ(view.rgbAt(25, 5), 0xFF0000u);
    EXPECT_EQ(view.rgbAt(15, 5), 0xFFFFFFu);
    // The left five columns turn blue. In the display at x = 20 that is 20 to 24, so 22 is blue
    // and 27 still red.
    pixels->fillRect(Rect::of(0, 0, 5, 10), 0xFF0000FF);
    view.render();
    EXPECT_EQ(view.rgbAt(2, 5), 0x0000FFu);
    EXPECT_EQ(view.rgbAt(22, 5), 0x0000FFu);
    EXPECT_EQ(view.rgbAt(27, 5), 0xFF0000u);
}

TEST(Renderer, DrawAppliesTheMatrixInPlaceOfTheObjectsOwnTransform) {
    auto shape = rect(0, 0, 4, 4, 0x000000);
    shape->setPosition(100, 100);  // ignored: the matrix places the object
    // The right-hand matrix applies first: the 4 by 4 shape is scaled to 8 by 12 and then moved,
    // covering x 10 to 17 and y 20 to 31. In the opposite order it would start at (20, 60).
    auto bd = drawn(*shape, 64, 64, Matrix::translation(10, 20) * Matrix::scaling(2, 3));
    EXPECT_EQ(bd->getPixel(10, 20), 0u);
    EXPECT_EQ(bd->getPixel(17, 31), 0u);
    EXPECT_EQ(bd->getPixel(18, 31), 0xFFFFFFu);
    EXPECT_EQ(bd->getPixel(17, 32), 0xFFFFFFu);
    EXPECT_EQ(bd->getPixel(9, 20), 0xFFFFFFu);
}

// The same filters as on a bare surface, here reached through an object's filter list, so the
// renderer must leave room for the spread around the object's own bounds.
TEST(Renderer, BlurSpreadsAndGlowShowsItsColourAroundTheObject) {
    auto blurred = rect(20, 20, 20, 20, 0x000000);
    Filter blur;
    blur.kind = Filter::Kind::Blur;
    blur.blurX = blur.blurY = 10;
    blurred->setFilters({blur});
    auto bd = drawn(*blurred);
    // Three pixels beyond the edge at 20 the blur still shows; ten pixels beyond, the ground is
    // untouched.
    EXPECT_NE(bd->getPixel(17, 30), 0xFFFFFFu);  // spread beyond the rectangle
    EXPECT_EQ(bd->getPixel(10, 30), 0xFFFFFFu);
    EXPECT_EQ(bd->getPixel(30, 30), 0x000000u);

    auto glowing = rect(20, 20, 20, 20, 0xFF0000);
    Filter glow;
    glow.kind = Filter::Kind::Glow;
    glow.color = 0xFFFF00;
    glow.blurX = glow.blurY = 6;
    glow.strength = 100;
    glowing->setFilters({glow});
    bd = drawn(*glowing);
    EXPECT_EQ(bd->getPixel(18, 30), 0xFFFF00u);
    EXPECT_EQ(bd->getPixel(30, 30), 0xFF0000u);
    EXPECT_EQ(bd->getPixel(5, 30), 0xFFFFFFu);
}

TEST(Renderer, EachQualityLevelDrawsItsOwnWay) {
    // Low: no antialiasing; medium: fast antialiasing, bitmaps nearest-neighbour; high: the
    // best antialiasing and smoothed bitmaps. Shape edges and bitmap pixels are counted
    // apart: in-between colours in their own areas.
    auto pixels = std::make_shared<BitmapData>(4, 4, false, 0xFF000000);
    // Two white columns beside two black ones: the source holds no grey, so grey in the result
    // comes from smoothing.
    pixels->fillRect(Rect::of(0, 0, 2, 4), 0xFFFFFFFF);
    auto bitmap = std::make_shared<Bitmap>(pixels, true);
    // The odd scale, the rotation and the fractional position keep the image pixels off the target
    // grid, so smoothing has something to blend.
    bitmap->setScale(7.3);
    bitmap->setRotation(10);
    bitmap->setPosition(30.4, 10.2);
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0x000000);
    // The circle spans about x 111 to 170 and the bitmap stays below x 60, so splitting the count
    // at 100 keeps them apart.
    circle->graphics().drawCircle(140.5, 60.2, 29.7);
    Stage stage;
    stage.addChild(bitmap);
    stage.addChild(circle);
    struct Drawn {
        int bitmapGreys = 0, circleGreys = 0;
        std::vector<std::uint32_t> circlePixels;
    };
    auto draw = [&](int quality) {
        stage.setQuality(quality);
        // A new renderer for each level means that no image cached at another quality can be
        // reused.
        Renderer renderer;
        Surface target = Surface::argb(200, 100);
        renderer.render(stage, target.get());
        Drawn d;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                std::uint32_t p = test::rgbAt(target.get(), x, y);
                // Any colour besides pure black and pure white counts as in-between.
                bool grey = p != 0 && p != 0xFFFFFF;
                (x < 100 ? d.bitmapGreys : d.circleGreys) += grey;
                // The pixels are kept as well as counted, because two antialiasing methods could
                // yield equal counts with different values.
                if (x >= 100) d.circlePixels.push_back(p);
            }
        return d;
    };
    Drawn low = draw(1), medium = draw(2), high = draw(3);
    EXPECT_EQ(low.bitmapGreys + low.circleGreys, 0);
    EXPECT_GT(medium.circleGreys, 50);
    EXPECT_EQ(medium.bitmapGreys, 0) << "medium draws bitmaps nearest-neighbour";
    EXPECT_GT(high.circleGreys, 50);
    EXPECT_GT(high.bitmapGreys, 50) << "high smooths bitmaps";
    EXPECT_NE(medium.circlePixels, high.circlePixels) << "fast and best antialiasing differ";
    // The bitmap's own setting wins over the stage's: even at the highest quality it is drawn
    // nearest-neighbour.
    bitmap->setSmoothing(false);
    EXPECT_EQ(draw(3).bitmapGreys, 0) << "an unsmoothed bitmap has no in-between colours";
}

// A shape at a quarter opacity is blended into the ground and must leave alpha at 255 in all
// pixels, both under the shape and beside it.
TEST(Renderer, OpaqueBitmapStaysOpaque) {
    auto shape = rect(0, 0, 30, 30, 0x00FF00, 0.25);
    auto bd = drawn(*shape, 40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(bd->getPixel32(x, y) >> 24, 0xFFu);
    // Without this check, a shape that was not drawn at all would pass.
    EXPECT_NE(bd->getPixel(10, 10), 0xFFFFFFu);
}

// Half opacity gives an alpha of about 128, while getPixel still returns the full blue and not one
// darkened by the alpha.
TEST(Renderer, TransparentBitmapKeepsCoverageAsAlpha) {
    auto bd = std::make_shared<BitmapData>(40, 40, true, 0);
    bd->draw(*rect(0, 0, 20, 20, 0x0000FF, 0.5));
    EXPECT_EQ(bd->getPixel32(30, 30), 0u);
    EXPECT_NEAR(double(bd->getPixel32(10, 10) >> 24), 128, 1);
    EXPECT_EQ(bd->getPixel(10, 10), 0x0000FFu);
}

// Source and target are the same pixels. The black block at 0 to 4 should appear once more at 10
// to 14; reading pixels already written during the copy could repeat or lose parts of it.
TEST(Renderer, BitmapDrawnIntoItselfReadsTheOldPixels) {
    auto pixels = std::make_shared<BitmapData>(20, 20, false, 0xFFFFFFFF);
    pixels->fillRect(Rect::of(0, 0, 5, 5), 0xFF000000);
    Bitmap view(pixels);
    pixels->draw(view, Matrix::translation(10, 10));
    EXPECT_EQ(pixels->getPixel(2, 2), 0u);
    EXPECT_EQ(pixels->getPixel(12, 12), 0u);
    // The gap between the two blocks stays white.
    EXPECT_EQ(pixels->getPixel(7, 7), 0xFFFFFFu);
}

TEST(Renderer, MaskCyclesAndDegenerateTransformsDrawWithoutHarm) {
    auto a = rect(0, 0, 10, 10, 0xFF0000), b = rect(0, 0, 10, 10, 0x00FF00);
    // Each is the other's mask, so following masks without a stop would not end.
    a->setMask(b);
    b->setMask(a);
    auto flat = rect(0, 0, 10, 10, 0x0000FF);
    // A scale of zero gives a matrix that has no inverse.
    flat->setScaleX(0);
    auto far = rect(0, 0, 10, 10, 0x0000FF);
    // This position is far outside the range of an integer pixel coordinate.
    far->setX(1e300);
    auto scene = group({a, b, flat, far});
    auto bd = drawn(*scene);
    // The sample lies away from the 10 by 10 squares, so it says nothing about how the cycle
    // itself is drawn.
    EXPECT_EQ(bd->getPixel(30, 30), 0xFFFFFFu);
    a->setMask(nullptr);  // the two would otherwise keep each other alive
}

TEST(Renderer, TextIsDrawnInItsBoxAlignedAndBold) {
    // Returns the average x of all pixels that are not white, and their number. The average shows
    // where the text sits without depending on exact glyph shapes; with no ink it is -1.
    auto inkOf = [](TextAlign align, bool bold) {
        auto t = std::make_shared<TextField>();
        t->setText("Hi");
        t->setFontSize(30);
        t->setBox(200, 40);
        t->setAlign(align);
        t->setBold(bold);
        auto bd = drawn(*t, 200, 40);
        long sumX = 0, n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (bd->getPixel(x, y) != 0xFFFFFF) sumX += x, ++n;
        return std::pair<double, long>(n ? double(sumX) / n : -1, n);
    };
    auto [left, leftInk] = inkOf(TextAlign::Left, false);
    auto [centre, centreInk] = inkOf(TextAlign::Center, false);
    auto [right, rightInk] = inkOf(TextAlign::Right, false);
    auto boldInk = inkOf(TextAlign::Left, true).second;
    // This also guards the next check, which an empty drawing with its average of -1 would pass.
    EXPECT_GT(leftInk, 50);
    EXPECT_LT(left, 40);
    EXPECT_NEAR(centre, 100, 10);
    EXPECT_GT(right, 160);
    EXPECT_GT(boldInk, leftInk);
    // Alignment may move the text but not alter how its edges fall on the pixels, so the amount of
    // ink stays the same.
    EXPECT_EQ(centreInk, leftInk);
}

// Caching and filtering both draw the group into an image of its own, with its own origin. The
// mask has to be placed relative to that image, so each combination uses a different offset to
// expose a mask positioned against the wrong origin.
TEST(Renderer, MaskInsideCachedOrFilteredGroupsLandsWhereItIs) {
    struct Case {
        const char* name;
        bool cached;
        bool filtered;
        double x, y;
    } cases[] = {{"plain", false, false, 0, 0}, {"cached", true, false, 10, 7},
                 {"filtered", false, true, 13, 4}, {"cached and filtered", true, true, 6, 11}};
    for (const auto& c : cases) {
        auto picture = test::rect(0, 0, 40, 40, 0x0000FF);
        // The mask is opaque black; its opacity does the masking, and the colour is irrelevant.
        auto mask = test::rect(20, 20, 10, 10, 0);
        picture->setMask(mask);
        auto inner = test::group({picture, mask});
        inner->setPosition(3, 2);
        auto holder = test::group({inner});
        holder->setCacheAsBitmap(c.cached);
        if (c.filtered) {
            Filter f;
            f.kind = Filter::Kind::Glow;
            f.alpha = 0;  // invisible glow: the group is still composed through the filter
            holder->setFilters({f});
        }
        holder->setPosition(c.x, c.y);
        Stage stage;
        stage.addChild(holder);
        // The renderer outlives both passes, so the second can use what the first stored, while
        // each pass gets an empty target.
        Renderer r;
        for (int pass = 0; pass < 2; ++pass) {  // afresh, then from the caches
            Surface target = Surface::argb(100, 100);
            r.render(stage, target.get());
            // The offset adds the positions of both groups. In the cached case it is (13, 9), so
            // the visible part spans x 33 to 42 and y 29 to 38. The four reads take its two
            // opposite corners and the pixels just left and right of it.
            int ox = int(c.x) + 3, oy = int(c.y) + 2;
            EXPECT_EQ(test::rgbAt(target.get(), ox + 20, oy + 20), 0x0000FFu) << c.name;
            EXPECT_EQ(test::rgbAt(target.get(), ox + 29, oy + 29), 0x0000FFu) << c.name;
            EXPECT_EQ(test::rgbAt(target.get(), ox + 19, oy + 25), 0xFFFFFFu) << c.name;
            EXPECT_EQ(test::rgbAt(target.get(), ox + 30, oy + 25), 0xFFFFFFu) << c.name;
        }
    }
}

}  // namespace
}  // namespace pv
