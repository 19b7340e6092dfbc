// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Sound playback of named assets (WAV files in the art's sounds/ folder).
// A channel reports events::Complete (on the main thread, between frame ticks) when its
// playback ends by itself; stop() ends it without that event. Gains above 1 amplify (with
// clipping). The global volume multiplies every channel, those already playing included.
// A playing channel keeps playing (and reports its end) whether or not anyone holds it.
#pragma once

#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace pv {

class SoundChannel : public EventDispatcher {
public:
    ~SoundChannel() override = default;
    virtual const std::string& asset() const = 0;
    virtual double gain() const = 0;
    virtual void setGain(double g) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // Plays an asset from startMs; loops is the number of plays (0 and 1 both play once;
    // up to 2147483647), each from startMs to the asset's end. A negative or NaN gain is 0.
    // A missing asset: one trace line, no channel (nullptr).
    virtual SoundChannelPtr play(const std::string& asset, double startMs = 0, int loops = 1,
                                 double gain = 1) = 0;
    virtual void setGlobalVolume(double v) = 0;
    virtual double globalVolume() const = 0;
    virtual bool hasAsset(const std::string& asset) const = 0;
    // Length of one play of the asset in milliseconds (0 when unknown).
    virtual double lengthMs(const std::string& asset) const = 0;
};

}  // namespace pv
