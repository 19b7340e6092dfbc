// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// CannonEvent: announced by the cannon when it fires, with the cannon's rotation (degrees)
// at the click.
#pragma once

#include "engine/events/Event.h"

namespace pv::activities::bubbles {

struct CannonEvent : Event {
    static constexpr const char* FireCannon = "fireCannon";
    double rotation = 0;

    explicit CannonEvent(double rotation_) : Event(FireCannon), rotation(rotation_) {}
};

}  // namespace pv::activities::bubbles
