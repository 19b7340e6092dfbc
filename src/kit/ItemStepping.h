// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ItemStepping: a button that steps an item clip through its variants, one frame a variant:
// from the last frame back to frame 1, otherwise to the next frame.
#pragma once

namespace pv {

class Clip;

namespace ItemStepping {

// Moves the clip to its next variant and returns the frame it now shows.
int next(Clip& item);

}  // namespace ItemStepping

}  // namespace pv
