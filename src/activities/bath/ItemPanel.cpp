// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bath/ItemPanel.h"

#include "engine/display/Clip.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/IndexedName.h"

namespace pv::activities::bath {

namespace {
constexpr const char* Parts[2] = {"panel", "panel_buttons"};
}

void ItemPanel::showButtons(int step, std::function<void(int)> choose) {
    for (auto& sub : buttons_) sub.cancel();
    buttons_.clear();
    auto buttons = game_.childAs<Clip>("panel_buttons");
    if (!buttons) return;
    buttons->gotoAndStop(step - 3);
    for (int variant = 1; variant <= Variants; ++variant) {
        DisplayObjectPtr button = buttons->child(IndexedName::make("change_", variant));
        if (button) buttons_.push_back(Buttons::wire(game_.scope(), button, [choose, variant] { choose(variant); }));
    }
}

void ItemPanel::hide() {
    if (hidden_) return;
    hidden_ = true;
    slideTo(Slide);
}

void ItemPanel::show() {
    if (!hidden_) return;
    hidden_ = false;
    slideTo(0);
}

// Slides both parts to the art's place plus the offset. The targets are fixed places, so a
// slide that starts while the other one is still under way ends where it should.
void ItemPanel::slideTo(double offset) {
    for (auto& sub : slides_) sub.cancel();
    slides_.clear();
    for (int i = 0; i < 2; ++i) {
        DisplayObjectPtr part = game_.child(Parts[i]);
        if (!part) continue;
        if (!placed_) homeX_[i] = part->x();
        TweenProps to;
        to.x = homeX_[i] + offset;
        slides_.push_back(game_.scope().tween(*part, SlideSeconds, to));
    }
    placed_ = true;
}

}  // namespace pv::activities::bath
