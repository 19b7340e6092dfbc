// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/MusicHandler.h"

#include "engine/time/Scope.h"
#include "kit/Sounds.h"

namespace pv {

MusicHandler::MusicHandler(const ClipInit& init) : Clip(init) {
    if (Sounds::storedVolumesRead) {
        start();
    } else {
        // The settings panel, made on the same frame, reads the stored volumes: start then,
        // at the stored volume (a stored 0 plays nothing). Without a panel by the first
        // tick, start at the volume there is.
        waitForVolumes_ = scope().track(Sounds::storedVolumesNotifier().subscribe([this] { start(); }));
        firstTick_ = scope().onTick([this] { start(); });
    }
    scope().onTick([this] { followVolume(); });
}

void MusicHandler::start() {
    waitForVolumes_.cancel();
    firstTick_.cancel();
    if (started_) return;
    started_ = true;
    currentVolume_ = Sounds::musicVolume;
    startPlayback(Sounds::musicVolume);
}

void MusicHandler::startPlayback(double gain) {
    musicTransform_ = gain;
    SoundSystem* sound = Sounds::system(runtime());
    musicChannel_ = sound ? sound->play(MusicAsset, 0, 1, gain * duck()) : nullptr;
    if (musicChannel_) {
        channelEnd_ = scope().listen(*musicChannel_, events::Complete, [this](Event&) { playbackEnded(); });
    }
}

void MusicHandler::playbackEnded() {
    channelEnd_.cancel();
    startPlayback(Sounds::musicVolume * 0.5);
}

double MusicHandler::duck() { return Sounds::voiceSpeaking ? Sounds::DuckedMusic : 1.0; }

void MusicHandler::followVolume() {
    if (!started_) return;
    if (Sounds::musicVolume != currentVolume_) {
        currentVolume_ = Sounds::musicVolume;
        musicTransform_ = Sounds::musicVolume * 0.5;
        if (musicChannel_) musicChannel_->setGain(musicTransform_ * duck());
        return;
    }
    // Under a spoken prompt the music is quieter, and back as the voice ends.
    const double wanted = musicTransform_ * duck();
    if (musicChannel_ && musicChannel_->gain() != wanted) musicChannel_->setGain(wanted);
}

}  // namespace pv
