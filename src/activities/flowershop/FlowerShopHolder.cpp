// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/flowershop/FlowerShopHolder.h"

namespace pv::activities::flowershop {

FlowerShopHolder::FlowerShopHolder(const ClipInit& init) : Clip(init) {
    stop();
    // The script also runs for the frame built with the holder (scripts requested while a
    // clip is being made run once it is made), which records the first shop.
    if (int frame = frameOfLabel(ReplayLabel)) addFrameScript(frame, [this] { enteredReplay(); });
}

void FlowerShopHolder::enteredReplay() {
    DisplayObjectPtr shop = child(ShopName);
    if (shop && shop == seen_.lock()) {
        seen_.reset();
        rebuildFrame();  // runs this script again, which records the new shop
        return;
    }
    seen_ = shop;
}

}  // namespace pv::activities::flowershop
