// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Sounds: the static sound-effect service. Each operation starts a fresh playback of one
// asset at effectsVolume x effectsVolMultiplier x the effect's factor, fixed when it starts,
// and keeps its channel in one of two slots (a slot only remembers the latest playback;
// effects overlap freely). Playback goes through the sound system of the runtime the caller
// passes (a clip's runtime()); with none, or a missing asset, the slot is left without a channel.
#pragma once

#include <string>

#include "engine/audio/SoundSystem.h"
#include "engine/events/Notifier.h"

namespace pv {

class Runtime;

class Sounds {
public:
    static double musicVolume;
    static double effectsVolume;
    static double effectsVolMultiplier;
    static SoundChannelPtr buttonSC;  // the most recent button sound
    static SoundChannelPtr panelSC;   // the most recent effect of any other operation
    // A spoken prompt is playing (VoicePrompts): the music ducks under it.
    static bool voiceSpeaking;
    static constexpr double DuckedMusic = 0.3;

    // Volumes back to 1, both slots empty (tests; a fresh run).
    static void reset();

    // The stored volumes are in (the settings panel reads them when it is created). The
    // music waits for this, so that its first playback runs at the stored volume.
    static bool storedVolumesRead;
    static void announceStoredVolumes();
    static Notifier<>& storedVolumesNotifier();

    static void playButtonSound(Runtime* rt);
    static void playPanelSound(Runtime* rt);
    static void playPocSound(Runtime* rt);
    static void playBellSound(Runtime* rt);
    static void scratch(Runtime* rt);
    static void shovel(Runtime* rt);
    static void shower(Runtime* rt);
    static void showerlong(Runtime* rt);
    static void detergent(Runtime* rt);
    static void cloth(Runtime* rt);
    static void doorOpen(Runtime* rt);
    static void doorClose(Runtime* rt);
    static void washingMachine(Runtime* rt);
    static void tray(Runtime* rt);
    static void pinsClick(Runtime* rt);
    static void sparkle(Runtime* rt);
    static void wrong(Runtime* rt);

    // Stops the playback in the panel slot (the latest effect other than a button sound);
    // nothing when there is none.
    static void stopChannel();

    // The gain rule of effects, for games that play assets of their own:
    // effectsVolume x effectsVolMultiplier x factor.
    static double effectGain(double factor = 1);
    // Plays an asset once from the start at that gain; nullptr when it cannot play.
    static SoundChannelPtr playEffect(Runtime* rt, const std::string& asset, double factor = 1);
    // The runtime's sound system, or nullptr (no runtime, or one without sound).
    static SoundSystem* system(Runtime* rt);

private:
    static void playInPanelSlot(Runtime* rt, const char* asset, double factor);
};

}  // namespace pv
