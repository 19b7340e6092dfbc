// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FlowerShopHolder: the clip that holds the flower shop. Its frame labelled "replay" holds the
// shop, and every move to that frame yields a freshly built shop, which reads the level again:
// also when the holder is already on that frame and its shop was built there.
#pragma once

#include <memory>

#include "engine/display/Clip.h"

namespace pv::activities::flowershop {

class FlowerShopHolder : public Clip {
public:
    static constexpr const char* ReplayLabel = "replay";
    static constexpr const char* ShopName = "shop";

    explicit FlowerShopHolder(const ClipInit& init);

private:
    // The script of the "replay" frame. Entering it from elsewhere has built a new shop; a
    // goto to the frame already shown has not, so the frame is built again.
    void enteredReplay();

    // The shop that was there when the script last ran (not kept alive by the holder).
    std::weak_ptr<DisplayObject> seen_;
};

}  // namespace pv::activities::flowershop
