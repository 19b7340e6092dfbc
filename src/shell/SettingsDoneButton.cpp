#include "shell/SettingsDoneButton.h"

#include "engine/time/Scope.h"
#include "shell/Sounds.h"

namespace pv {

SettingsDoneButton::SettingsDoneButton(const ClipInit& init) : Clip(init) {
    setButtonMode(true);
    addFrameScript(1, [this] { settingsScreen_.get(*this); });
    scope().listen(*this, events::Click, [this](Event&) { hideSettings(); });
}

void SettingsDoneButton::hideSettings() {
    if (auto p = settingsScreen_.get(*this)) p->setVisible(false);
    Sounds::playButtonSound();
}

}  // namespace pv
