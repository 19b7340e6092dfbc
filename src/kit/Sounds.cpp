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
    storedVolumesRead = true;
    storedVolumesNotifier().notify();
}

Notifier<>& Sounds::storedVolumesNotifier() {
    static Notifier<> notifier;
    return notifier;
}

SoundSystem* Sounds::system() {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? rt->services().sound.get() : nullptr;
}

double Sounds::effectGain(double factor) { return effectsVolume * effectsVolMultiplier * factor; }

SoundChannelPtr Sounds::playEffect(const std::string& asset, double factor) {
    SoundSystem* sound = system();
    if (!sound) return nullptr;
    return sound->play(asset, 0, 1, effectGain(factor));
}

void Sounds::playInPanelSlot(const char* asset, double factor) { panelSC = playEffect(asset, factor); }

void Sounds::playButtonSound() { buttonSC = playEffect("ButtonSound", 1); }
void Sounds::playPanelSound() { playInPanelSlot("PanelSound", 1); }
void Sounds::playPocSound() { playInPanelSlot("Poc", 5); }
void Sounds::playBellSound() { playInPanelSlot("Bell", 0.5); }
void Sounds::scratch() { playInPanelSlot("ScratchSound", 1); }
void Sounds::shovel() { playInPanelSlot("ShovelSound", 1); }
void Sounds::shower() { playInPanelSlot("ShowerSound", 0.5); }
void Sounds::showerlong() { playInPanelSlot("ShowerLongSound", 0.5); }
void Sounds::detergent() { playInPanelSlot("DetergentSound", 1); }
void Sounds::cloth() { playInPanelSlot("ClothSound", 1); }
void Sounds::doorOpen() { playInPanelSlot("DoorOpenSound", 1); }
void Sounds::doorClose() { playInPanelSlot("DoorCloseSound", 1); }
void Sounds::washingMachine() { playInPanelSlot("WashingSound", 1); }
void Sounds::tray() { playInPanelSlot("TraySound", 1); }
void Sounds::pinsClick() { playInPanelSlot("PinsSound", 1); }
void Sounds::sparkle() { playInPanelSlot("SparkleSound", 1); }
void Sounds::wrong() { playInPanelSlot("WrongSound", 1); }

void Sounds::stopChannel() {
    if (panelSC) panelSC->stop();
}

}  // namespace pv
