// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// RateButton: the rate button of the first kind. At its frame 1 it obtains the
// cross-promotion service; a click shows the rate prompt, then plays the button sound.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class Mobile;

class RateButton : public Clip {
public:
    explicit RateButton(const ClipInit& init);
    void rate();

protected:
    Mobile* service();
    // Whether a click also plays the button sound (the second kind does not).
    virtual bool withSound() const { return true; }
};

}  // namespace pv
