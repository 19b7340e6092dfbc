// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/Sounds.h"

#include "engine/Runtime.h"
#include "engine/platform/Services.h"

namespace pv {

double Sounds::musicVolume = 1;
double Sounds::effectsVolume = 1;
double Sounds::effectsVolMultiplier = 1;
SoundChannelPtr Sounds::buttonSC;
SoundChannelPtr Sounds::panelSC;
bool Sounds::storedVolumesRead = false;
bool Sounds::voiceSpeaking = false;

void Sounds::reset() {
    musicVolume = 1;
    effectsVolume = 1;
    effectsVolMultiplier = 1;
    buttonSC.reset();
    panelSC.reset();
    storedVolumesRead = false;
    voiceSpeaking = false;
}

void Sounds::announceStoredVolumes() {
    // The flag is set before the notification, so a listener that reads it already sees true.
    storedVolumesRead = true;
    storedVolumesNotifier().notify();
}

Notifier<>& Sounds::storedVolumesNotifier() {
    // Built on first use and then kept; reset() clears the flag but leaves this notifier and its
    // listeners alone.
    static Notifier<> notifier;
    return notifier;
}

SoundSystem* Sounds::system(Runtime* rt) {
    return rt ? rt->services().sound.get() : nullptr;
}

// With effectsVolume 0.5 and a multiplier of 1, "Poc" (factor 5) gets 2.5 and "Bell" (factor 0.5)
// gets 0.25; the product is not clamped here.
double Sounds::effectGain(double factor) { return effectsVolume * effectsVolMultiplier * factor; }

SoundChannelPtr Sounds::playEffect(Runtime* rt, const std::string& asset, double factor) {
    SoundSystem* sound = system(rt);
    if (!sound) return nullptr;
    return sound->play(asset, 0, 1, effectGain(factor));
}

void Sounds::playInPanelSlot(Runtime* rt, const char* asset, double factor) { panelSC = playEffect(rt, asset, factor); }

void Sounds::playButtonSound(Runtime* rt) { buttonSC = playEffect(rt, "ButtonSound", 1); }
void Sounds::playPanelSound(Runtime* rt) { playInPanelSlot(rt, "PanelSound", 1); }
void Sounds::playPocSound(Runtime* rt) { playInPanelSlot(rt, "Poc", 5); }
void Sounds::playBellSound(Runtime* rt) { playInPanelSlot(rt, "Bell", 0.5); }
void Sounds::scratch(Runtime* rt) { playInPanelSlot(rt, "ScratchSound", 1); }
void Sounds::shovel(Runtime* rt) { playInPanelSlot(rt, "ShovelSound", 1); }
void Sounds::shower(Runtime* rt) { playInPanelSlot(rt, "ShowerSound", 0.5); }
void Sounds::showerlong(Runtime* rt) { playInPanelSlot(rt, "ShowerLongSound", 0.5); }
void Sounds::detergent(Runtime* rt) { playInPanelSlot(rt, "DetergentSound", 1); }
void Sounds::cloth(Runtime* rt) { playInPanelSlot(rt, "ClothSound", 1); }
void Sounds::doorOpen(Runtime* rt) { playInPanelSlot(rt, "DoorOpenSound", 1); }
void Sounds::doorClose(Runtime* rt) { playInPanelSlot(rt, "DoorCloseSound", 1); }
void Sounds::washingMachine(Runtime* rt) { playInPanelSlot(rt, "WashingSound", 1); }
void Sounds::tray(Runtime* rt) { playInPanelSlot(rt, "TraySound", 1); }
void Sounds::pinsClick(Runtime* rt) { playInPanelSlot(rt, "PinsSound", 1); }
void Sounds::sparkle(Runtime* rt) { playInPanelSlot(rt, "SparkleSound", 1); }
void Sounds::wrong(Runtime* rt) { playInPanelSlot(rt, "WrongSound", 1); }

void Sounds::stopChannel() {
    if (panelSC) panelSC->stop();
}

}  // namespace pv
