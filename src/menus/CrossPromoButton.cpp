// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/CrossPromoButton.h"

#include "kit/Buttons.h"
#include "shell/MainClass.h"

namespace pv {

CrossPromoButton::CrossPromoButton(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), *this, [this] { openPanel(); });
}

void CrossPromoButton::openPanel() {
    Clip* root = MainClass::rootOf(*this);
    if (!root) return;
    if (auto panel = root->child("ad_mc2")) panel->setVisible(true);
    if (MainClass* main = MainClass::of(*this)) main->hideBannerAd();
}

}  // namespace pv
