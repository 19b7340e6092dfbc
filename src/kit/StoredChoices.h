// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// StoredChoices: art that shows the choices stored in Data. A container holds "holder_" + N
// (and optionally "extra_" + N, a second layer of the same choice), each a clip whose frames
// are the variants of choice N; entry N of the table is the frame to show.
//   - showStoredChoices(container, table): every child whose name contains "holder_";
//   - showStoredChoices(container, table, first, last): the fixed range N = first..last, where
//     every "holder_" + N must exist (a missing one is traced and skipped);
//   - showAvatarOutfit(avatar): the avatar's choices from dressupArray, then the dress rule:
//     Data::dress shows the one-piece "holder_6" and hides "holder_4", "holder_5", "extra_4";
//     otherwise the other way round.
#pragma once

#include <optional>
#include <string>

#include "engine/display/Container.h"
#include "kit/Data.h"

namespace pv {

namespace StoredChoices {

void showStoredChoices(Container& container, Data::Table table);
void showStoredChoices(Container& container, Data::Table table, int first, int last);
void showAvatarOutfit(Container& avatar);
void showAvatarOutfit(Container& avatar, int first, int last);
void applyDressRule(Container& avatar);

}  // namespace StoredChoices

}  // namespace pv
