// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The platform services of one Runtime. The host fills them in (window: SDL_mixer sound,
// SDL_OpenURL; headless: recording forms); tests put in what they need.
#pragma once

#include <memory>

#include "engine/base/Trace.h"

namespace pv {

class SoundSystem;
class StoreService;
class HttpService;
class UrlOpener;
class AppControl;
class AdService;
class TrackingService;
struct Config;

struct Services {
    Services();
    ~Services();
    Trace trace;
    std::unique_ptr<Config> config;
    std::unique_ptr<SoundSystem> sound;
    std::unique_ptr<StoreService> stores;
    std::unique_ptr<HttpService> http;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<AppControl> app;
    std::unique_ptr<AdService> ads;            // nullptr: no advertising service on the device
    std::unique_ptr<TrackingService> tracking; // nullptr: no tracking-authorisation service
};

}  // namespace pv
