// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Sounds: the static sound-effect service. Each operation starts a fresh playback of one
// asset at effectsVolume x effectsVolMultiplier x the effect's factor, fixed when it starts,
// and keeps its channel in one of two slots (a slot only remembers the latest playback;
// effects overlap freely). Playback goes through the current Runtime's sound system; with
// none, or a missing asset, the slot is left without a channel.
#pragma once

#include <string>

#include "engine/audio/SoundSystem.h"
#include "engine/events/Notifier.h"

namespace pv {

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

    static void playButtonSound();
    static void playPanelSound();
    static void playPocSound();
    static void playBellSound();
    static void scratch();
    static void shovel();
    static void shower();
    static void showerlong();
    static void detergent();
    static void cloth();
    static void doorOpen();
    static void doorClose();
    static void washingMachine();
    static void tray();
    static void pinsClick();
    static void sparkle();
    static void wrong();

    // Stops the playback in the panel slot (the latest effect other than a button sound);
    // nothing when there is none.
    static void stopChannel();

    // The gain rule of effects, for games that play assets of their own:
    // effectsVolume x effectsVolMultiplier x factor.
    static double effectGain(double factor = 1);
    // Plays an asset once from the start at that gain; nullptr when it cannot play.
    static SoundChannelPtr playEffect(const std::string& asset, double factor = 1);
    // The sound system of the current Runtime, or nullptr.
    static SoundSystem* system();

private:
    static void playInPanelSlot(const char* asset, double factor);
};

}  // namespace pv
