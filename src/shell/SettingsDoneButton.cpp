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
    DisplayObjectPtr panel = settingsScreen_.lock();
    if (!panel) {
        if (Clip* root = MainClass::rootOf(*this)) panel = root->child("settingsScreen");
        settingsScreen_ = panel;
    }
    return panel;
}

void SettingsDoneButton::hideSettings() {
    if (auto p = panel()) p->setVisible(false);
    Sounds::playButtonSound();
}

}  // namespace pv
