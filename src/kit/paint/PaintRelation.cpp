// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/paint/PaintRelation.h"

#include "kit/AppLink.h"

namespace pv {

namespace {

void reveal(DisplayObject& target, Container& layer) {
    layer.setBlendMode(BlendMode::Normal);
    target.setMask(layer.shared_from_this());
    target.setCacheAsBitmap(true);
    layer.setCacheAsBitmap(true);
}

void erase(DisplayObject& target, Container& layer) {
    auto* box = dynamic_cast<Container*>(&target);
    // Returns before any change, so both objects keep their present mask, blend and parent.
    if (!box) {
        AppLink::trace(target, "paint: \"" + target.name() + "\" holds no children, so \"" + layer.name() + "\" cannot erase it");
        return;
    }
    target.setMask(nullptr);
    // With 4 children the layer has to be at index 3; it is added again only if it is not.
    bool onTop = layer.parent() == box && box->childIndex(&layer) == int(box->numChildren()) - 1;
    if (!onTop) box->addChild(layer.shared_from_this());
    layer.setBlendMode(BlendMode::Erase);
    target.setBlendMode(BlendMode::Layer);
    target.setCacheAsBitmap(true);
    layer.setCacheAsBitmap(true);
}

}  // namespace

void applyPaintRelation(PaintRelation relation, DisplayObject* target, Container& layer) {
    switch (relation) {
    case PaintRelation::Reveal:
        if (target) reveal(*target, layer);
        break;
    case PaintRelation::Erase:
        if (target) erase(*target, layer);
        break;
    case PaintRelation::Plain:
        // Takes back mask and layer blend only: a layer that erase moved into the target stays
        // there.
        if (target) target->setMask(nullptr);
        layer.setBlendMode(BlendMode::Normal);
        break;
    }
}

}  // namespace pv
