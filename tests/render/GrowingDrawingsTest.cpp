// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Drawings that grow as a child paints: a stroke's drawing is enlarged only towards where it
// grows, keeping its pixels; a layer holding one stroke shows the stroke's own drawing; a
// picture revealed through such a layer is never given more room than the picture.
#include <gtest/gtest.h>

#include <string>

#include "PixelTestUtil.h"
#include "SceneTestUtil.h"
#include "engine/display/Bitmap.h"
#include "engine/render/RenderPieces.h"
#include "engine/render/Renderer.h"

namespace pv {
namespace {

using render::enlarged;
using render::grownArea;

TEST(GrowingDrawings, RoomIsAddedOnlyOnTheSidesANeedPasses) {
    const PixelRect have{100, 100, 50, 40};
    const PixelRect limit{-1000, -1000, 3000, 3000};
    struct Case {
        const char* what;
        PixelRect need, limit, expected;
    };
    const Case cases[] = {
        {"to the right", {100, 100, 60, 40}, limit, {100, 100, 60 + 20, 40}},
        {"up and to the left", {90, 95, 60, 45}, limit, {70, 75, 80, 65}},
        {"every side", {99, 99, 52, 42}, limit, {79, 79, 92, 82}},
        {"within it: no room", {110, 110, 10, 10}, limit, have},
        {"cut by the limit", {100, 100, 60, 40}, {0, 0, 165, 500}, {100, 100, 65, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(grownArea(have, c.need, 20, c.limit), c.expected) << c.what;
    EXPECT_EQ(grownArea({}, {10, 10, 5, 5}, 20, limit), (PixelRect{-10, -10, 45, 45})) << "from nothing";
}

TEST(GrowingDrawings, AnEnlargedSurfaceKeepsThePixelsWhereTheyWereAndIsClearElsewhere) {
    Surface small = Surface::argb(3, 2);
    cairo_surface_flush(small.get());
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(small.get()));
    const int stride = cairo_image_surface_get_stride(small.get()) / 4;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) px[y * stride + x] = 0xFF000000u | std::uint32_t(0x10 * (y * 3 + x + 1));
    cairo_surface_mark_dirty(small.get());
    struct Case {
        const char* what;
        PixelRect to;
    };
    const PixelRect from{5, 7, 3, 2};
    for (const Case& c : {Case{"around it", {0, 0, 12, 12}}, Case{"cutting its left column", {6, 6, 6, 6}},
                          Case{"at its very place", from}}) {
        Surface big = enlarged(small, from, c.to);
        ASSERT_TRUE(big) << c.what;
        ASSERT_EQ(big.width(), c.to.w);
        ASSERT_EQ(big.height(), c.to.h);
        cairo_surface_flush(big.get());
        const auto* out = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(big.get()));
        const int bigStride = cairo_image_surface_get_stride(big.get()) / 4;
        for (int y = 0; y < c.to.h; ++y)
            for (int x = 0; x < c.to.w; ++x) {
                const int ox = c.to.x + x - from.x, oy = c.to.y + y - from.y;
                const bool inside = ox >= 0 && ox < 3 && oy >= 0 && oy < 2;
                const std::uint32_t want = inside ? px[oy * stride + ox] : 0;
                ASSERT_EQ(out[y * bigStride + x], want) << c.what << " at " << x << "," << y;
            }
    }
    EXPECT_FALSE(enlarged(small, from, {})) << "nothing to cover";
}

struct Layered {
    test::StageView view;
    ShapePtr stroke = std::make_shared<Shape>();
    ContainerPtr layer = std::make_shared<Container>();
};

// A paint layer kept as a bitmap, holding what `fill` puts in it (a stroke first).
void setUpLayer(Layered& s, const std::string& kind) {
    s.view.stage.addChild(test::rect(0, 0, 1280, 800, 0xDDEEFF));
    s.stroke->graphics().lineStyle(40, 0x336699);
    s.stroke->graphics().moveTo(300, 300);
    s.stroke->graphics().lineTo(320, 310);
    s.layer->addChild(s.stroke);
    if (kind == "a second stroke") s.layer->addChild(test::rect(700, 500, 60, 60, 0xAA3300));
    if (kind == "the stroke at half alpha") s.stroke->setAlpha(0.5);
    if (kind == "the layer blurred") {
        Filter blur;
        blur.kind = Filter::Kind::Blur;
        blur.blurX = blur.blurY = 6;
        s.layer->setFilters({blur});
    }
    if (kind == "the layer at half alpha") s.layer->setAlpha(0.5);
    s.layer->setCacheAsBitmap(true);
    s.view.stage.addChild(s.layer);
}

// Composing one opaque drawing alone would copy it: the layer shows the stroke's surface,
// and as the stroke grows only the new segment is drawn again. Anything else in the layer
// (another part, a part's own alpha, the layer's filters) is composed as before.
TEST(GrowingDrawings, ALayerOfOneDrawingShowsThatDrawingItself) {
    struct Case {
        const char* kind;
        bool shared;
    };
    for (const Case& c : {Case{"one stroke", true}, Case{"the layer at half alpha", true},
                          Case{"a second stroke", false}, Case{"the stroke at half alpha", false},
                          Case{"the layer blurred", false}}) {
        Layered s;
        setUpLayer(s, c.kind);
        s.view.render();
        EXPECT_EQ(s.view.stats().groupsShared, c.shared ? 1 : 0) << c.kind;
        EXPECT_EQ(s.view.stats().groupsComposed, c.shared ? 0 : 1) << c.kind;
        double repainted = 0;
        for (int i = 1; i <= 30; ++i) {
            s.stroke->graphics().lineTo(320 + 25 * i, 310 + (i % 2) * 12);
            s.view.render();
            if (c.shared) {
                EXPECT_EQ(s.view.stats().groupsShared, 1) << c.kind << " " << i;
            }
            EXPECT_EQ(s.view.stats().groupsComposed + s.view.stats().groupsPatched, c.shared ? 0 : 1) << c.kind;
            repainted = std::max(repainted, s.view.stats().repaintedArea);
        }
        EXPECT_LT(repainted, 0.1 * 1280 * 800) << c.kind << ": the new segments only";
        Surface fresh = test::freshPicture(s.view.stage);
        EXPECT_TRUE(test::sameBytes(s.view.target.get(), fresh.get())) << c.kind;
    }
}

// Cached bytes of a picture revealed through a stroke that wanders far beyond it, less
// those of the same stroke in a layer on its own: what the revealed picture's drawing holds.
TEST(GrowingDrawings, ARevealedPictureIsNeverGivenMoreRoomThanThePicture) {
    auto wander = [](Layered& s) {
        for (int i = 1; i <= 40; ++i) {
            s.stroke->graphics().lineTo(320 + 20 * i, 310 + 9 * i);
            s.view.render();
        }
        return s.view.stats().cacheBytes;
    };
    Layered revealed, alone;
    setUpLayer(revealed, "one stroke");
    setUpLayer(alone, "one stroke");
    auto pictureData = std::make_shared<BitmapData>(120, 90, false, 0xFF44AA66);
    auto picture = test::group({std::make_shared<Bitmap>(pictureData)});
    picture->setPosition(280, 280);
    picture->setCacheAsBitmap(true);
    picture->setMask(revealed.layer);
    revealed.view.stage.addChild(picture);
    revealed.view.render();
    alone.view.render();
    const std::size_t pictureBytes = wander(revealed) - wander(alone);
    EXPECT_LE(pictureBytes, std::size_t(122 * 92 * 4));
    EXPECT_GT(pictureBytes, 0u);
    Surface fresh = test::freshPicture(revealed.view.stage);
    EXPECT_TRUE(test::sameBytes(revealed.view.target.get(), fresh.get()));
}

}  // namespace
}  // namespace pv
