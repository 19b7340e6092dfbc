#include "shell/MusicHandler.h"

#include "engine/time/Scope.h"
#include "kit/Sounds.h"

namespace pv {

MusicHandler::MusicHandler(const ClipInit& init) : Clip(init) {
    startPlayback(Sounds::musicVolume);
    scope().onTick([this] { followVolume(); });
    currentVolume_ = Sounds::musicVolume;
}

void MusicHandler::startPlayback(double gain) {
    musicTransform_ = gain;
    SoundSystem* sound = Sounds::system();
    musicChannel_ = sound ? sound->play(MusicAsset, 0, 1, gain) : nullptr;
    if (musicChannel_) {
        channelEnd_ = scope().listen(*musicChannel_, events::Complete, [this](Event&) { playbackEnded(); });
    }
}

void MusicHandler::playbackEnded() {
    channelEnd_.cancel();
    startPlayback(Sounds::musicVolume * 0.5);
}

void MusicHandler::followVolume() {
    if (Sounds::musicVolume == currentVolume_) return;
    currentVolume_ = Sounds::musicVolume;
    musicTransform_ = Sounds::musicVolume * 0.5;
    if (musicChannel_) musicChannel_->setGain(musicTransform_);
}

}  // namespace pv
