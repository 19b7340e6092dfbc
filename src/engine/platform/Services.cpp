// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/Services.h"

#include "engine/audio/SoundSystem.h"
#include "engine/platform/Ads.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Config.h"
#include "engine/platform/Http.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Tracking.h"
#include "engine/platform/UrlOpener.h"

namespace pv {

Services::Services() : config(std::make_unique<Config>()) {}

Services::~Services() = default;

}  // namespace pv
