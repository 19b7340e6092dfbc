// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The eggs' room: the holder clip with its title card and reset frames, the decoration screen
// and the drawing screen, and what they look up in the art.
#include "activities/eggs/DecorationScreen.h"
#include "activities/eggs/DressupDraw.h"
#include "activities/eggs/EggShapeClip.h"
#include "activities/eggs/EggsHolder.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::eggs {

void registerClasses(ClassRegistry& registry) {
    registry.add<EggsHolder>("EggsHolder");
    registry.add<DecorationScreen>("DecorationScreen");
    registry.add<DressupDraw>("DressupDraw");
    registry.add<EggShapeClip>("EggShapeClip");
}

void declareArtContract(ArtContract& contract) {
    contract.forClass("EggsHolder")
        .required()
        .child(EggsHolder::StartName)
        .child(EggsHolder::SweepName)
        .labels({EggsHolder::TitleLabel, EggsHolder::EggsLabel, EggsHolder::EggLabel, EggsHolder::ResetLabel});
    contract.forClass("EggShapeClip").required().frame(EggShapeClip::Shapes);
    DecorationScreen::declare(contract.forClass("DecorationScreen").required());
    DressupDraw::declare(contract.forClass("DressupDraw").required());
    DressupDraw::declarePanel(contract.forSymbol(DressupDraw::PanelSymbol).required());
    contract.forSymbol(DressupDraw::StickerSymbol).required().frame(12);
}

}  // namespace pv::activities::eggs
