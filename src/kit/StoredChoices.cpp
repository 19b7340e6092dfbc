// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/StoredChoices.h"

#include "engine/display/Clip.h"
#include "kit/AppLink.h"
#include "kit/ClipFrames.h"
#include "kit/IndexedName.h"

namespace pv::StoredChoices {

namespace {

void setVisible(Container& c, const std::string& name, bool v) {
    if (auto child = c.child(name)) child->setVisible(v);
}

// If entry 3 of the table is 7, "holder_3" and, where present, "extra_3" both go to frame 7. n
// must not be negative, since it is cast to an unsigned index.
void showChoice(Container& container, Data::Table table, int n, DisplayObject& holder) {
    int frame = Data::entry(table, static_cast<std::size_t>(n));
    ClipFrames::show(holder, frame);
    if (auto extra = container.child("extra_" + std::to_string(n))) ClipFrames::show(*extra, frame);
}

}  // namespace

void showStoredChoices(Container& container, Data::Table table) {
    // Copy: moving a holder to another frame never changes the container's own children,
    // but the list is not ours to iterate while code runs.
    std::vector<DisplayObjectPtr> children = container.children();
    for (const auto& c : children) {
        if (c->name().find("holder_") == std::string::npos) continue;
        // The number is read from the name, so gaps in the numbering do not matter here.
        std::optional<int> n = IndexedName::number(c->name());
        if (!n) {
            AppLink::trace(container, "art: \"" + c->name() + "\" in \"" + container.name() + "\" has no choice number");
            continue;
        }
        showChoice(container, table, *n, *c);
    }
}

void showStoredChoices(Container& container, Data::Table table, int first, int last) {
    // Both ends are included: 2 to 4 visits three holders, and a first above last visits none.
    for (int n = first; n <= last; ++n) {
        auto holder = container.child("holder_" + std::to_string(n));
        if (!holder) {
            AppLink::trace(container, "art: \"" + container.name() + "\" has no child \"holder_" + std::to_string(n) + "\"");
            continue;
        }
        showChoice(container, table, n, *holder);
    }
}

// Sets all four children on each call, so it also undoes the result of an earlier call after
// Data::dress has changed. Children the avatar lacks are skipped.
void applyDressRule(Container& avatar) {
    bool onePiece = Data::dress;
    setVisible(avatar, "holder_5", !onePiece);
    setVisible(avatar, "holder_4", !onePiece);
    setVisible(avatar, "extra_4", !onePiece);
    setVisible(avatar, "holder_6", onePiece);
}

void showAvatarOutfit(Container& avatar) {
    showStoredChoices(avatar, Data::Table::Dressup);
    applyDressRule(avatar);
}

void showAvatarOutfit(Container& avatar, int first, int last) {
    showStoredChoices(avatar, Data::Table::Dressup, first, last);
    applyDressRule(avatar);
}

}  // namespace pv::StoredChoices
