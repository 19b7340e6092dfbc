// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/AppControl.h"

namespace pv {

void AppControl::quit(int exitStatus) {
    if (!status_) status_ = exitStatus;
}

}  // namespace pv
