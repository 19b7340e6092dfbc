// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ParcelHolder: what a parcel asks of the farm that holds it (its parent clip).
#pragma once

namespace pv::activities::farm {

class ParcelHolder {
public:
    virtual ~ParcelHolder() = default;
    // A job's animation starts: the system pointer back, the custom cursor away.
    virtual void setDefaultMouse() = 0;
    // The tool is refused or its job has ended: it goes back to its button.
    virtual void refreshTool() = 0;
    // The harvest is done: the crop (1 .. 6) goes into the barrel.
    virtual void showBarrel(int type) = 0;
};

}  // namespace pv::activities::farm
