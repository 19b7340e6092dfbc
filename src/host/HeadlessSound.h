// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The headless sound backend: no device. It knows each asset's length from its WAV header,
// ends channels on the Runtime's clock (a pump of Runtime::advanceTime delivers the ends)
// and records every playback for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSystem.h"

namespace pv {

class Runtime;

struct GainChange {
    double time = 0;  // clock seconds
    double gain = 0;
};

struct PlaybackRecord {
    enum class Outcome { Playing, Ended, Stopped };
    std::string asset;
    double gain = 1;      // at the start
    int loops = 1;        // as asked (0 and 1 both play once)
    double startMs = 0;   // start position in the asset
    double startTime = 0; // clock seconds
    double endTime = 0;   // clock seconds when it ended or was stopped (Playing: when it will end)
    Outcome outcome = Outcome::Playing;
    std::vector<GainChange> gainChanges;  // setGain calls after the start
};

class HeadlessSound : public SoundSystem {
public:
    // Assets are <artDir>/sounds/<Name>.wav.
    HeadlessSound(Runtime& rt, std::string artDir);
    ~HeadlessSound() override;

    SoundChannelPtr play(const std::string& asset, double startMs = 0, int loops = 1,
                         double gain = 1) override;
    void setGlobalVolume(double v) override;
    double globalVolume() const override;
    bool hasAsset(const std::string& asset) const override;
    double lengthMs(const std::string& asset) const override;

    const std::vector<PlaybackRecord>& records() const;
    // Every setGlobalVolume call.
    const std::vector<GainChange>& globalVolumeChanges() const;
    // Channels playing now.
    int playingCount() const;
    // Ends every channel whose time is up (the pump does this on each advanceTime).
    void deliverEnds();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace pv
