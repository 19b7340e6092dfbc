#include "shell/SettingsOpenButton.h"

#include "engine/time/Scope.h"
#include "shell/Sounds.h"

namespace pv {

SettingsOpenButton::SettingsOpenButton(const ClipInit& init) : Clip(init) {
    setButtonMode(true);
    addFrameScript(1, [this] { settingsScreen_.get(*this); });
    scope().listen(*this, events::Click, [this](Event&) { showSettings(); });
}

void SettingsOpenButton::showSettings() {
    Sounds::playButtonSound();
    if (auto p = settingsScreen_.get(*this)) p->setVisible(true);
}

}  // namespace pv
