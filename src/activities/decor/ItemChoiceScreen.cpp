// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/decor/ItemChoiceScreen.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/platform/Services.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"
#include "kit/GooglyEyes.h"
#include "kit/IndexedName.h"
#include "kit/ItemStepping.h"
#include "kit/RewardFanfare.h"
#include "kit/Sounds.h"
#include "kit/StoredChoices.h"

namespace pv::activities::decor {

namespace {

bool nameHas(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

ItemChoiceScreen::ItemChoiceScreen(const ClipInit& init, ItemChoiceSettings settings)
    : Clip(init), settings_(std::move(settings)), idle_(*this), panel_(*this, LeaveGamePanel::Options{}) {
    // A copy: set-up moves clips to frames, which never changes this screen's own children,
    // but the list is not ours to walk while other code runs.
    std::vector<DisplayObjectPtr> children = this->children();
    for (const DisplayObjectPtr& c : children) {
        const std::string& name = c->name();
        std::optional<int> n = IndexedName::number(name);
        if (nameHas(name, "button_") && n) {
            Buttons::wire(scope(), c, [this, slot = *n] { chengeItem(slot); });
        } else if (nameHas(name, "holder_") && n) {
            setUpHolder(*c, *n);
        }
    }
    if (settings_.dressRule) StoredChoices::applyDressRule(*this);
    doneClick_ = Buttons::wire(scope(), child("done"), [this] { goEnd(); });
    if (settings_.eyesRadius > 0) eyes_ = std::make_unique<GooglyEyes>(*this, settings_.eyesRadius);
    idle_.follow([this] { return nextMove(); });
}

IdleHint::Gesture ItemChoiceScreen::nextMove() const {
    auto middle = [this](const DisplayObjectPtr& obj) -> IdleHint::Gesture {
        if (!obj || !obj->visible()) return {};
        Rect b = obj->getBounds(this);
        return {{b.x + b.width / 2, b.y + b.height / 2}};
    };
    for (int n = 1; n <= settings_.slots; ++n) {
        if (tried_.count(n)) continue;
        DisplayObjectPtr lock = child(IndexedName::make("ad_", n));
        if (lock && lock->visible()) continue;
        IdleHint::Gesture at = middle(child(IndexedName::make("button_", n)));
        if (!at.empty()) return at;
    }
    return doneClick_.active() ? middle(child("done")) : IdleHint::Gesture{};
}

ItemChoiceScreen::~ItemChoiceScreen() = default;

void ItemChoiceScreen::setUpHolder(DisplayObject& holder, int n) {
    int frame = Data::entry(settings_.choices, static_cast<std::size_t>(n));
    if (auto* clip = dynamic_cast<Clip*>(&holder)) clip->gotoAndStop(frame);
    showOnButton(n, frame);
    if (auto lock = child(IndexedName::make("ad_", n))) {
        // The family edition locks nothing: the overlay goes, the stored table stays as it is.
        bool unlocked = Data::entry(settings_.locks, static_cast<std::size_t>(n)) != 0 || AppLink::advertsOff(*this);
        lock->setVisible(!unlocked);
        if (!unlocked) Buttons::wire(scope(), lock, [this, n] { showAd(n); });
    }
    if (!usesExtras()) return;
    if (auto extra = childAs<Clip>(IndexedName::make("extra_", n))) extra->gotoAndStop(frame);
}

void ItemChoiceScreen::showOnButton(int n, int frame) {
    auto button = childAs<Container>(IndexedName::make("button_", n));
    if (auto icon = button ? button->childAs<Clip>("icon") : nullptr) icon->gotoAndStop(frame);
}

void ItemChoiceScreen::chengeItem(int n) {
    Sounds::playButtonSound(runtime());
    tried_.insert(n);
    if (settings_.dressRule && n >= 4 && n <= 6) {
        const bool dress = n == 6;
        const bool wasWorn = Data::dress == dress;
        Data::dress = dress;
        StoredChoices::applyDressRule(*this);
        if (!wasWorn) {
            // Put on as it is: the variant the button pictures.
            AppLink::of(*this).saveState();
            return;
        }
    }
    auto holder = childAs<Clip>(IndexedName::make("holder_", n));
    if (!holder) {
        if (Runtime* rt = runtime()) rt->services().trace.line("art: \"" + name() + "\" has no clip \"holder_" +
                                                               std::to_string(n) + "\"");
        return;
    }
    int frame = ItemStepping::next(*holder);
    showOnButton(n, frame);
    if (usesExtras()) {
        if (auto extra = childAs<Clip>(IndexedName::make("extra_", n))) extra->gotoAndStop(frame);
    }
    Data::setEntry(settings_.choices, static_cast<std::size_t>(n), frame);
    AppLink::of(*this).saveState();
}

void ItemChoiceScreen::showAd(int n) {
    AppLink& app = AppLink::of(*this);
    // Absent is the one outcome that keeps the lock. After the others the entry becomes 1, which
    // setUpHolder reads as unlocked when the screen is next built.
    if (app.showInterstitial() == AppLink::InterstitialOutcome::Absent) return;
    if (auto lock = child(IndexedName::make("ad_", n))) lock->setVisible(false);
    Data::setEntry(settings_.locks, static_cast<std::size_t>(n), 1);
    app.saveState();
}

void ItemChoiceScreen::goEnd() {
    // Cancelled first, so a second tap cannot start the fanfare again.
    doneClick_.cancel();
    RewardFanfare::gotols(*this);
}

void ItemChoiceScreen::declare(ArtNeeds& needs, const ItemChoiceSettings& settings) {
    needs.required().indexed("holder_", 1, settings.slots).indexed("button_", 1, settings.slots).child("done");
    for (int n = 1; n <= settings.slots; ++n) needs.child(IndexedName::make("button_", n) + "/icon");
    for (int n : settings.extras) needs.child(IndexedName::make("extra_", n));
    for (int n : settings.locked) needs.child(IndexedName::make("ad_", n));
    if (settings.eyesRadius > 0) needs.persistentChild("black", 1, 1).persistentChild("black2", 1, 1);
    LeaveGamePanel::declare(needs);
}

}  // namespace pv::activities::decor
