// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// PlaceholderCard: a screen that is not built yet ("Coming soon"). Its "back" leaves as a
// game does: the button sound, then the root clip goes to "loading" and from there to the hub.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class PlaceholderCard : public Clip {
public:
    explicit PlaceholderCard(const ClipInit& init);
    void goBack();
};

}  // namespace pv
