// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/hidden/HiddenObjectHolder.h"

#include "activities/hidden/HiddenObject.h"
#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/base/Trace.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv::activities::hidden {

HiddenObjectHolder::HiddenObjectHolder(const ClipInit& init) : Clip(init) {
    stop();
    addFrameScript(CardFrame, [this] { showCard(); });
}

void HiddenObjectHolder::showCard() {
    auto card = childAs<Container>(CardName);
    DisplayObjectPtr home = card ? card->child(HomeName) : nullptr;
    // One test covers both a missing card and a card without its button.
    if (!home) {
        if (Runtime* rt = runtime()) rt->trace().line("art: hidden-object holder \"" + name() + "\" lacks \"card/home\"");
        return;
    }
    // Tied to the card's scope, the handler lasts no longer than the card it serves.
    Buttons::wire(card->scope(), home, [this] { goHome(); });
}

void HiddenObjectHolder::goHome() {
    Sounds::playButtonSound(runtime());
    AppLink::of(*this).goToHub();
}

void HiddenObjectHolder::declare(ArtContract& contract) {
    contract.forClass("HiddenObjectHolder")
        .required()
        .frame(CardFrame)
        .child(GameName, 1)
        .child(std::string(CardName) + "/" + HomeName, CardFrame);
    HiddenObject::declare(contract.forClass("HiddenObject").required());
}

}  // namespace pv::activities::hidden
