// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// MusicHandler: the music clip ("music_mc" on the root). From its creation (once the stored
// volumes are read) it plays the asset "Music" without end: the first playback at the full music volume, every later one at half
// of it; when the music volume changes, the playing channel drops to half the new volume at
// the next frame tick. While a prompt is spoken it plays at a third of that.
#pragma once

#include "engine/audio/SoundSystem.h"
#include "engine/display/Clip.h"

namespace pv {

class MusicHandler : public Clip {
public:
    static constexpr const char* MusicAsset = "Music";

    explicit MusicHandler(const ClipInit& init);

    const SoundChannelPtr& musicChannel() const { return musicChannel_; }
    double musicTransform() const { return musicTransform_; }
    double currentVolume() const { return currentVolume_; }

    bool started() const { return started_; }

private:
    void start();
    void startPlayback(double gain);
    void playbackEnded();
    void followVolume();
    static double duck();

    SoundChannelPtr musicChannel_;
    Subscription channelEnd_, waitForVolumes_, firstTick_;
    bool started_ = false;
    double musicTransform_ = 1;
    double currentVolume_ = 1;
};

}  // namespace pv
