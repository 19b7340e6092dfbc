#include "shell/ExitButton.h"

#include "engine/time/Scope.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

ExitButton::ExitButton(const ClipInit& init) : Clip(init) {
    setButtonMode(true);
    scope().listen(*this, events::Click, [this](Event&) { handleClose(); });
}

void ExitButton::handleClose() {
    if (Clip* root = MainClass::rootOf(*this)) {
        if (auto quitPanel = root->child("mcExitAnim")) quitPanel->setVisible(true);
        if (auto settings = root->child("settingsScreen")) settings->setVisible(false);
    }
    Sounds::playButtonSound();
}

}  // namespace pv
