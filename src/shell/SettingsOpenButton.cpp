#include "shell/SettingsOpenButton.h"

#include "engine/time/Scope.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

SettingsOpenButton::SettingsOpenButton(const ClipInit& init) : Clip(init) {
    setButtonMode(true);
    addFrameScript(1, [this] { panel(); });
    scope().listen(*this, events::Click, [this](Event&) { showSettings(); });
}

DisplayObjectPtr SettingsOpenButton::panel() {
    DisplayObjectPtr panel = settingsScreen_.lock();
    if (!panel) {
        if (Clip* root = MainClass::rootOf(*this)) panel = root->child("settingsScreen");
        settingsScreen_ = panel;
    }
    return panel;
}

void SettingsOpenButton::showSettings() {
    Sounds::playButtonSound();
    if (auto p = panel()) p->setVisible(true);
}

}  // namespace pv
