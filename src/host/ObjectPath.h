// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Finding display objects by path, as the automation driver and the tree dump name them.
//
// A path is instance names from the root clip joined by "/" ("buttons_mc/play_3"); "/" alone
// is the root clip and a leading "/" is optional. A segment "*" matches one level, "**" any
// number of levels (none included), a segment with "*" inside is a glob ("play_*"), and
// "[N]" is the child at index N (how the dump names unnamed children). Objects that the
// platform puts on the stage above the root clip (advert overlays) are matched as if they
// were children of the root, after its own children. Matches come in stacking order:
// bottom first, depth first.
#pragma once

#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"

namespace pv {

// The first object matching the path, or nullptr.
DisplayObjectPtr findByPath(const Stage& stage, const std::string& path);
// Every matching object, in stacking order.
std::vector<DisplayObjectPtr> findAllByPath(const Stage& stage, const std::string& path);
// The path that names this object ("/" for the root clip); "" for the stage or an object
// that is not on a stage.
std::string pathOf(const DisplayObject& obj);
// Glob match of one name against a segment that may hold "*" wildcards.
bool segmentMatches(const std::string& segment, const std::string& name);

}  // namespace pv
