// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// EggShapeClip: a clip of the five egg shapes, one a frame, that shows the shape of the egg
// being decorated (Data::eggs.nailType) from the moment it is made. The drawing screen's art
// clips its pattern and paint layers to it, so that stickers, which sit above them, stay
// whole while they are carried over the screen.
#pragma once

#include "engine/display/Clip.h"

namespace pv::activities::eggs {

class EggShapeClip : public Clip {
public:
    static constexpr int Shapes = 5;
    explicit EggShapeClip(const ClipInit& init);
};

}  // namespace pv::activities::eggs
