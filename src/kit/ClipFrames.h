// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ClipFrames: moving an art child to a frame when it is a clip. Games look children up by name
// and some names may stand for a plain drawing in a given art; those are left as they are.
#pragma once

#include "engine/display/DisplayObject.h"

namespace pv::ClipFrames {

// Moves `obj` to `frame` and stops it there when it is a clip; nothing otherwise (or for null).
void show(DisplayObject* obj, int frame);
inline void show(DisplayObject& obj, int frame) { show(&obj, frame); }
inline void show(const DisplayObjectPtr& obj, int frame) { show(obj.get(), frame); }

}  // namespace pv::ClipFrames
