// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// GooglyEyes: a pair of pupils ("black", "black2") in a clip that follow the pointer. Attach
// when the clip is at its frame 1 (its constructor or frame-1 script): the rest positions are
// recorded then, and refreshEye runs on every frame tick for as long as the clip exists.
//
// refreshEye: with the pointer in the clip's coordinates and r its distance from the current
// (already displaced) position of "black": if r > rad, both pupils move to their rest
// position plus the one offset rad * (cos a, sin a) along that direction; otherwise nothing.
#pragma once

#include "engine/base/geom.h"
#include "engine/display/Container.h"

namespace pv {

class ArtNeeds;

class GooglyEyes {
public:
    GooglyEyes(Container& clip, double rad);
    GooglyEyes(const GooglyEyes&) = delete;
    GooglyEyes& operator=(const GooglyEyes&) = delete;

    void refreshEye();
    double rad() const { return rad_; }

    static void declare(ArtNeeds& needs);

private:
    Container& clip_;
    double rad_;
    DisplayObjectPtr black_, black2_;
    Point rest_, rest2_;
};

}  // namespace pv
