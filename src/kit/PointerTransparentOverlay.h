// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// PointerTransparentOverlay: an overlay drawn over a game that lets every pointer action
// through to what lies beneath: from its frame 1 neither it nor its children take the pointer.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class PointerTransparentOverlay : public Clip {
public:
    explicit PointerTransparentOverlay(const ClipInit& init);

private:
    void letPointerThrough();
};

}  // namespace pv
