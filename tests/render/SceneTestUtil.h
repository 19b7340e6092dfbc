// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Small scenes for renderer tests.
#pragma once

#include <memory>

#include "PixelTestUtil.h"
#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/Renderer.h"

namespace pv::test {

inline ShapePtr rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

inline ContainerPtr group(std::initializer_list<DisplayObjectPtr> kids) {
    auto c = std::make_shared<Container>();
    for (const auto& k : kids) c->addChild(k);
    return c;
}

// A fresh opaque white bitmap with the object drawn into it.
inline BitmapDataPtr drawn(const DisplayObject& o, int w = 64, int h = 64, const Matrix& m = {}) {
    auto bd = std::make_shared<BitmapData>(w, h, false, 0xFFFFFFFF);
    bd->draw(o, m);
    return bd;
}

// A stage drawn by one renderer onto a 1280 x 800 surface that keeps the last frame.
struct StageView {
    Stage stage;
    Renderer renderer;
    Surface target = Surface::argb(1280, 800);

    void render() { renderer.render(stage, target.get()); }
    std::uint32_t rgbAt(int x, int y) const { return test::rgbAt(target.get(), x, y); }
    const Renderer::Stats& stats() const { return renderer.stats(); }
};

// The stage drawn afresh by a renderer that keeps nothing: what any cached frame must equal.
inline Surface freshPicture(Stage& stage) {
    Renderer fresh;
    fresh.setCaching(false);
    Surface s = Surface::argb(1280, 800);
    fresh.render(stage, s.get());
    return s;
}

}  // namespace pv::test
