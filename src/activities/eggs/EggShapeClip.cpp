// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/eggs/EggShapeClip.h"

#include "kit/Data.h"

namespace pv::activities::eggs {

EggShapeClip::EggShapeClip(const ClipInit& init) : Clip(init) { gotoAndStop(Data::eggs.nailType); }

}  // namespace pv::activities::eggs
