// SettingsOpenButton: opens the settings panel (root child "settingsScreen"), which it looks
// up at its frame 1 and keeps.
#pragma once

#include "engine/display/Clip.h"

namespace pv {

class SettingsOpenButton : public Clip {
public:
    explicit SettingsOpenButton(const ClipInit& init);
    void showSettings();

private:
    DisplayObjectPtr panel();
    // Held weakly: the panel belongs to the root clip.
    std::weak_ptr<DisplayObject> settingsScreen_;
};

}  // namespace pv
