// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtModel.h"

#include <algorithm>

namespace pv {

const KeyframeDef* LayerDef::keyframeAt(int frame) const {
    // Keyframes are sorted by start: the last one starting at or before the frame.
    auto it = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                               [](int f, const KeyframeDef& k) { return f < k.start; });
    if (it == keyframes.begin()) return nullptr;
    --it;
    return frame < it->start + it->span ? &*it : nullptr;
}

int SymbolDef::frameOf(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
}

const SymbolDef* ArtLibrary::find(const std::string& id) const {
    auto it = symbols_.find(id);
    return it == symbols_.end() ? nullptr : &it->second;
}

}  // namespace pv
