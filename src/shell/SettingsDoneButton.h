// SettingsDoneButton: hides the settings panel (root child "settingsScreen"), which it looks
// up at its frame 1 and keeps.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class SettingsDoneButton : public Clip {
public:
    explicit SettingsDoneButton(const ClipInit& init);
    void hideSettings();

private:
    DisplayObjectPtr panel();
    // Held weakly: the panel owns the Done button, which must not own the panel back.
    std::weak_ptr<DisplayObject> settingsScreen_;
};

}  // namespace pv
