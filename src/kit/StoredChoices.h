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

class StoredChoices {
public:
    static void showStoredChoices(Container& container, Data::Table table);
    static void showStoredChoices(Container& container, Data::Table table, int first, int last);
    static void showAvatarOutfit(Container& avatar);
    static void showAvatarOutfit(Container& avatar, int first, int last);
    static void applyDressRule(Container& avatar);

private:
    static void showChoice(Container& container, Data::Table table, int n, DisplayObject& holder);
};

}  // namespace pv
