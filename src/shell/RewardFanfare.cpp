/*
 * Starts the root's reward animation and rings the bell, then returns the root to the hub after a
 * delay. Without a root clip the bell still sounds, but nothing moves.
 */
#include "shell/RewardFanfare.h"

#include "engine/time/Scope.h"
#include "shell/MainClass.h"
#include "shell/Sounds.h"

namespace pv {

void RewardFanfare::playRewardFanfare(const DisplayObject& from) {
    if (Clip* root = MainClass::rootOf(from)) {
        if (auto fanfare = root->childAs<Clip>("rewardAnim")) fanfare->gotoAndPlay(2);
    }
    Sounds::playBellSound();
}

void RewardFanfare::gotols(DisplayObject& screen) {
    playRewardFanfare(screen);
    Clip* root = MainClass::rootOf(screen);
    if (!root) return;
    // The delayed callback holds the root weakly, so waiting does not keep it alive.
    std::weak_ptr<DisplayObject> weakRoot = root->shared_from_this();
    screen.scope().delay(HubDelaySeconds, [weakRoot] {
        if (auto r = std::dynamic_pointer_cast<Clip>(weakRoot.lock())) r->gotoAndStop("LS");
    });
}

}  // namespace pv
