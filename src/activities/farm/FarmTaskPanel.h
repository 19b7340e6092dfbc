// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FarmTaskPanel: the day's task in the farm's "task_pannel": the day ("day_mc"), and per slot
// i (1 .. 5) the crop's picture "symbol_" + i, its counter "count_" + i (frame n shows the
// number n still to deliver, the last frame shows the line done) and the done animation
// "anim_" + i. On days 1 to 6 slot i stands for crop i; on day 7 crop 1 is not asked and
// slot i stands for crop i + 1.
#pragma once

#include <memory>

#include "engine/display/Clip.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::farm {

class FarmTaskPanel {
public:
    explicit FarmTaskPanel(const Container& farm);

    // Shows the day's lines for the seed kinds there are.
    void setUp(int day, int seedKinds);
    // A crop delivered: its line counts down by one, or is done at its last one. A crop that
    // is not asked, or whose line is done, counts nothing.
    void countDelivery(int day, int crop);
    // How many of the crop the day still wants delivered (0: not asked, or its line done).
    int stillWanted(int day, int crop) const;
    // Every line of the day done.
    bool allLinesDone(int day) const;

    const ContainerPtr& panel() const { return panel_; }
    ClipPtr slotPart(const char* prefix, int slot) const;

    static void declare(ArtNeeds& needs);

private:
    ContainerPtr panel_;
};

}  // namespace pv::activities::farm
