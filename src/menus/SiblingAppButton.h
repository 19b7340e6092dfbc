// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// SiblingAppButton: opens the sibling app's store page ("market://details?id=" followed by
// the configured sibling store identifier).
#pragma once

#include <string>

#include "engine/display/Clip.h"

namespace pv {

class SiblingAppButton : public Clip {
public:
    explicit SiblingAppButton(const ClipInit& init);
    void download();
    std::string storeUrl() const;
};

}  // namespace pv
