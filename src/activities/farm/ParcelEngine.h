// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ParcelEngine: one field of the farm. It works through a job list (one of Data::farm.processArray,
// drawn at random), one job at a time: its sign "process" shows the job's frame, whose label
// is the tool code the job needs ("y", "z", "s", "w", "f", "c"). The right tool plays the
// job's animation (code + "_anim") with its sound and changes the look: "y" and "z" go to
// the soil frames of those labels, a seed "sK" to the frame "sK" with its growth clip "m" at
// 1, the care jobs and the harvest move "m" on. After a job a pause of 2 s; after the harvest
// the crop goes to the farm's barrel and a new list starts at once. A wrong tool, or any tool
// while busy, goes straight back to the farm.
#pragma once

#include <string>
#include <vector>

#include "engine/display/Clip.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::farm {

class ParcelHolder;

class ParcelEngine : public Clip {
public:
    static constexpr double PauseSeconds = 2;

    explicit ParcelEngine(const ClipInit& init);

    void init();
    void startAnim(const std::string& code);
    void endAnim();
    void goNext();

    const std::vector<int>& currentProcess() const { return currentProcess_; }
    int currentNr() const { return currentNr_; }
    const std::string& currentTool() const { return currentTool_; }
    bool canUseAction() const { return canUseAction_; }
    int type() const { return type_; }
    // The crop sown in the field and not yet harvested (0: none).
    int sownCrop() const { return sownCrop_; }

    static void declare(ArtNeeds& needs);

private:
    void selectProcess();
    void startProcess();
    ParcelHolder* holder() const;
    static void playJobSound(Runtime* rt, const std::string& code);

    std::vector<int> currentProcess_;
    int currentNr_ = 0;
    std::string currentTool_;
    bool canUseAction_ = true;
    bool working_ = false;  // a job's animation is playing
    int type_ = 0;
    int sownCrop_ = 0;
    ClipPtr anim_;
    std::string animCode_;
};

}  // namespace pv::activities::farm
