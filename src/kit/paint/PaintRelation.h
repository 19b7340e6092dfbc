// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// How a paint layer acts on a target picture. Applying a relation first clears any mask the
// target has; applying the one already in place changes nothing, so callers may apply it as
// often as they like.
// - Reveal: the layer is the target's mask; the target shows only where the layer has paint.
// - Erase: the layer is moved into the target, on top of its own children, with the erase
//   blend; the target is composed as a layer of its own, so the paint wipes it out.
// - Plain: the layer is shown as it is (the target, if any, is left unmasked).
// Reveal and erase draw both from cached bitmaps.
#pragma once

#include "engine/display/Container.h"

namespace pv {

enum class PaintRelation { Reveal, Erase, Plain };

// A target that is not a container cannot take the layer for erasing: a trace line says so.
void applyPaintRelation(PaintRelation relation, DisplayObject* target, Container& layer);

}  // namespace pv
