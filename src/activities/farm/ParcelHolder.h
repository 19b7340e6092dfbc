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
    // The tool's job has ended: it goes back to its button.
    virtual void refreshTool() = 0;
    // The tool is refused (not this field's job, or the field still busy with the last one):
    // it flies back to its button, seen all the way, so the child knows to try again.
    virtual void returnTool() = 0;
    // The harvest is done: the crop (1 .. 6) goes into the barrel.
    virtual void showBarrel(int type) = 0;
};

}  // namespace pv::activities::farm
