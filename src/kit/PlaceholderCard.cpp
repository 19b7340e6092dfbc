// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/PlaceholderCard.h"

#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

PlaceholderCard::PlaceholderCard(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), child("back"), [this] { goBack(); });
}

void PlaceholderCard::goBack() {
    Sounds::playButtonSound(runtime());
    AppLink::of(*this).goToLoading();
}

}  // namespace pv
