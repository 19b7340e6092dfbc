/*
 * Wires its "back" child to a handler that leaves through the loading screen instead of going
 * straight to the hub.
 */
#include "shell/PlaceholderCard.h"

#include "shell/Buttons.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

PlaceholderCard::PlaceholderCard(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), child("back"), [this] { goBack(); });
}

void PlaceholderCard::goBack() {
    Sounds::playButtonSound();
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("loading");
}

}  // namespace pv
