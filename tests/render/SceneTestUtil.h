// Small scenes for renderer tests.
#pragma once

#include <memory>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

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

}  // namespace pv::test
