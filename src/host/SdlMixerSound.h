// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The SDL_mixer sound backend for the window. Each asset is loaded once (Mix_LoadWAV);
// channels are allocated as needed, so any number of effects overlap. Every channel runs
// through an effect that scales its samples by gain x global volume and clips them, so
// gains above 1 amplify. SDL_mixer reports a finished channel on its audio thread; the
// report is queued and delivered as events::Complete by a pump on the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/SoundSystem.h"

namespace pv {

class Runtime;

class SdlMixerSound : public SoundSystem {
public:
    // Opens the audio device; nullptr (and the reason in *error) when it cannot. One
    // instance at a time (the mixer is global).
    static std::unique_ptr<SdlMixerSound> open(Runtime& rt, std::string artDir, std::string* error);
    ~SdlMixerSound() override;

    SoundChannelPtr play(const std::string& asset, double startMs = 0, int loops = 1,
                         double gain = 1) override;
    void setGlobalVolume(double v) override;
    double globalVolume() const override;
    bool hasAsset(const std::string& asset) const override;
    double lengthMs(const std::string& asset) const override;

    int allocatedChannels() const;
    // Delivers queued channel ends (the pump does this on each advanceTime).
    void deliverEnds();

    struct State;

private:
    explicit SdlMixerSound(std::shared_ptr<State> s);
    std::shared_ptr<State> state_;
};

// The window host's sound: SDL_mixer on the audio device, or, when no device opens, the
// headless backend with a trace line saying why.
std::unique_ptr<SoundSystem> openDeviceSound(Runtime& rt, const std::string& artDir);

}  // namespace pv
