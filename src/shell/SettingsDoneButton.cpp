#include "shell/SettingsDoneButton.h"

#include "engine/time/Scope.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

SettingsDoneButton::SettingsDoneButton(const ClipInit& init) : Clip(init) {
    setButtonMode(true);
    addFrameScript(1, [this] { panel(); });
    scope().listen(*this, events::Click, [this](Event&) { hideSettings(); });
}

DisplayObjectPtr SettingsDoneButton::panel() {
    if (!settingsScreen_) {
        if (Clip* root = MainClass::rootOf(*this)) settingsScreen_ = root->child("settingsScreen");
    }
    return settingsScreen_;
}

void SettingsDoneButton::hideSettings() {
    if (auto p = panel()) p->setVisible(false);
    Sounds::playButtonSound();
}

}  // namespace pv
