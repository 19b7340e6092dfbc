// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/RootChildLink.h"

#include "shell/MainClass.h"

namespace pv {

DisplayObjectPtr RootChildLink::get(const DisplayObject& from) {
    DisplayObjectPtr child = child_.lock();
    if (!child) {
        if (Clip* root = MainClass::rootOf(from)) child = root->child(name_);
        child_ = child;
    }
    return child;
}

}  // namespace pv
