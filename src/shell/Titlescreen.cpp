#include "shell/Titlescreen.h"

#include "engine/time/Scope.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

Titlescreen::Titlescreen(const ClipInit& init) : Clip(init) {
    if (auto play = child("play_button")) {
        play->setButtonMode(true);
        scope().listen(*play, events::Click, [this](Event&) { handlePlay(); });
    }
}

void Titlescreen::handlePlay() {
    Sounds::playButtonSound();
    if (Clip* root = MainClass::rootOf(*this)) root->gotoAndStop("LS");
}

}  // namespace pv
