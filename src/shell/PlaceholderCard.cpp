#include "shell/PlaceholderCard.h"

#include "engine/time/Scope.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

PlaceholderCard::PlaceholderCard(const ClipInit& init) : Clip(init) {
    if (auto back = child("back")) {
        back->setButtonMode(true);
        scope().listen(*back, events::Click, [this](Event&) { goBack(); });
    }
}

void PlaceholderCard::goBack() {
    Sounds::playButtonSound();
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("loading");
}

}  // namespace pv
