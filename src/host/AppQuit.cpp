// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/AppQuit.h"

#include "engine/Runtime.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Services.h"

namespace pv {

std::optional<int> requestedExit(Runtime& rt) {
    const AppControl* app = rt.services().app.get();
    if (!app || !app->quitRequested()) return std::nullopt;
    return app->exitStatus();
}

}  // namespace pv
