// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/SiblingAppButton.h"

#include "engine/Runtime.h"
#include "engine/platform/Config.h"
#include "engine/platform/Services.h"
#include "kit/Buttons.h"
#include "kit/ParentalGate.h"

namespace pv {

SiblingAppButton::SiblingAppButton(const ClipInit& init) : Clip(init) {
    Buttons::wire(scope(), *this, [this] { download(); });
}

std::string SiblingAppButton::storeUrl() const {
    // Stands in when no configuration is available; it must outlive the reference below, which may
    // bind to it.
    Config defaults;
    const Config& config = runtime() && runtime()->services().config ? *runtime()->services().config : defaults;
    return "market://details?id=" + config.siblingStoreId;
}

void SiblingAppButton::download() {
    if (runtime()) ParentalGate::openUrl(*runtime(), storeUrl());
}

}  // namespace pv
