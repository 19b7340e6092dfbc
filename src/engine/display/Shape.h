// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Shape: a display object drawn from a Graphics command list.
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"
#include "engine/display/Voice.h"

namespace pv {

class Shape : public DisplayObject {
public:
    Shape();
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rect contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(Point local) const override { return graphics_.hitTest(local); }
    bool interactive() const override { return false; }

    // Art leaf drawings carry an identity so the renderer can cache them across instances:
    // (symbol id, layer index, keyframe start). Empty for shapes drawn by code.
    const std::string& artKey() const { return artKey_; }
    void setArtKey(std::string k) { artKey_ = std::move(k); }
    // The spoken prompts drawn on it (art texts with a voice), in drawing order.
    const Voices& voices() const { return voices_; }
    void setVoices(Voices v) { voices_ = std::move(v); }

private:
    Graphics graphics_;
    std::string artKey_;
    Voices voices_;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace pv
