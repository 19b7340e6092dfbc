// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/MenuClasses.h"

#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"
#include "menus/CrossPromoButton.h"
#include "menus/LevelSelect.h"
#include "menus/Mobile.h"
#include "menus/PromoScreen.h"
#include "menus/QuietRateButton.h"
#include "menus/RateButton.h"
#include "menus/Settings.h"
#include "menus/SiblingAppButton.h"
#include "shell/MainClass.h"

namespace pv {

void registerMenuClasses(ClassRegistry& registry) {
    registry.add<LevelSelect>("LevelSelect");
    registry.add<Settings>("Settings");
    registry.add<PromoScreen>("PromoScreen");
    registry.add<RateButton>("RateButton");
    registry.add<QuietRateButton>("QuietRateButton");
    registry.add<CrossPromoButton>("CrossPromoButton");
    registry.add<SiblingAppButton>("SiblingAppButton");
    // The pointer handed out does not own the service: Mobile keeps the object in its own slot and
    // drops it with the root clip.
    MainClass::mobileFactory = [](MainClass& root) -> CrossPromotionService* { return &Mobile::getInstance(root); };
}

void declareMenuArtContract(ArtContract& contract) {
    contract.forClass("LevelSelect")
        .required()
        .children({"buttons_mc", "girl", "buttons_mc/goPromo", "buttons_mc/easter"})
        .indexed("buttons_mc/play_", 1, LevelSelect::Levels)
        .indexed("buttons_mc/unlockAnim_", 1, LevelSelect::Levels);
    contract.forClass("Settings")
        .required()
        .children({"musicSlider/slider", "effectsSlider/slider"})
        .indexed("quality_", 1, 3)
        .indexed("star_", 1, 5);
    contract.forClass("PromoScreen").required().children({"back", "buttons_mc"});
    contract.forClass("RateButton").required();
    contract.forClass("QuietRateButton").required();
    contract.forClass("CrossPromoButton").required();
    contract.forClass("SiblingAppButton").required();
    contract.forSymbol("AdPanel").children({"close", "inside"});
    contract.forSymbol("AdPanel2").children({"close", "left_arrow", "right_arrow", "dots", "buttons_mc/bg", "empty_note"})
        .indexed("buttons_mc/inside_", 0, Mobile::TotalGames - 1);
    contract.forSymbol("PageDots").frame(2);
    contract.forSymbol("RatePrompt").children({"rate", "later"});
    for (const char* quality : {"QualityButton1", "QualityButton2", "QualityButton3"}) contract.forSymbol(quality).frame(2);
    contract.forSymbol("RatingStar").frame(2);
}

}  // namespace pv
