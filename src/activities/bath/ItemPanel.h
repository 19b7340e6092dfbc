// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ItemPanel: the bath's item panel, the background "panel" and the buttons "panel_buttons"
// (a frame per step from step 4, each with "change_1" to "change_3", one per variant of the
// step's item). Hidden, both sit 400 units to the right of where the art puts them; they
// slide there and back in 0.5 s.
#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventDispatcher.h"

namespace pv {
class Clip;
}

namespace pv::activities::bath {

class ItemPanel {
public:
    static constexpr double Slide = 400;
    static constexpr double SlideSeconds = 0.5;
    static constexpr int Variants = 3;

    explicit ItemPanel(Clip& game) : game_(game) {}

    // A step's start: the step's buttons, each calling `choose` with its variant.
    void showButtons(int step, std::function<void(int)> choose);
    void show();
    void hide();
    bool hidden() const { return hidden_; }

private:
    void slideTo(double offset);

    Clip& game_;
    bool hidden_ = false;
    bool placed_ = false;  // the art's places recorded
    double homeX_[2] = {0, 0};
    std::vector<Subscription> buttons_;
    std::vector<Subscription> slides_;
};

}  // namespace pv::activities::bath
