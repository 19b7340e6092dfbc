// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The voice of a spoken prompt on a drawing or a text field: the stem of its voice file,
// said when the prompt appears or (onHold) when it is pressed and held.
#pragma once

#include <string>
#include <vector>

namespace pv {

struct VoiceDef {
    std::string key;
    bool onHold = false;
    bool operator==(const VoiceDef&) const = default;
};

using Voices = std::vector<VoiceDef>;

}  // namespace pv
