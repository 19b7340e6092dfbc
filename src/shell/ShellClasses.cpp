// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/ShellClasses.h"

#include "activities/Catalogue.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"
#include "kit/LeaveGamePanel.h"
#include "shell/ExitButton.h"
#include "shell/ExitSubPanel.h"
#include "shell/LoadingClip.h"
#include "shell/LogoClip.h"
#include "shell/MainClass.h"
#include "shell/MusicHandler.h"
#include "shell/PhoneClip.h"
#include "shell/SettingsDoneButton.h"
#include "shell/SettingsOpenButton.h"
#include "shell/Titlescreen.h"
#include "shell/UnlockAnim.h"

namespace pv {

void registerShellClasses(ClassRegistry& registry) {
    registry.add<MainClass>("MainClass");
    registry.add<LogoClip>("LogoClip");
    registry.add<Titlescreen>("Titlescreen");
    registry.add<LoadingClip>("LoadingClip");
    registry.add<ExitSubPanel>("ExitSubPanel");
    registry.add<SettingsOpenButton>("SettingsOpenButton");
    registry.add<SettingsDoneButton>("SettingsDoneButton");
    registry.add<ExitButton>("ExitButton");
    registry.add<UnlockAnim>("UnlockAnim");
    registry.add<PhoneClip>("PhoneClip");
    registry.add<MusicHandler>("MusicHandler");
}

void declareShellArtContract(ArtContract& contract) {
    contract.forClass("MainClass")
        .required()
        .frame(activities::RootFrames)
        .labels({"LS", "loading", "promo"})
        .persistentChild("mcExitAnim", 2, activities::RootFrames)
        .persistentChild("rate_mc", 2, activities::RootFrames)
        .persistentChild("settingsScreen", 2, activities::RootFrames)
        .persistentChild("rewardAnim", 2, activities::RootFrames)
        .persistentChild("ad_mc", 2, activities::RootFrames)
        .persistentChild("ad_mc2", 2, activities::RootFrames)
        .persistentChild("music_mc", 2, activities::RootFrames);
    for (const activities::Activity& a : activities::Catalogue) {
        if (*a.label) contract.forClass("MainClass").label(a.label);
    }
    contract.forClass("MusicHandler").required();
    contract.forClass("LogoClip").required().frame(LogoClip::EndFrame);
    contract.forClass("Titlescreen").required().child("play_button").child("girl");
    contract.forClass("LoadingClip").required().frame(LoadingClip::EndFrame);
    contract.forClass("ExitSubPanel").required().children({"yes", "no"});
    contract.forClass("UnlockAnim").required().frame(UnlockAnim::EndFrame);
    contract.forClass("PhoneClip").required().frame(PhoneClip::EndFrame);
    // These reach only the root's children ("settingsScreen", "mcExitAnim"), declared above;
    // the art must still carry the buttons themselves.
    contract.forClass("SettingsOpenButton").required();
    contract.forClass("SettingsDoneButton").required();
    contract.forClass("ExitButton").required();
}

}  // namespace pv
