// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The one place that registers every class of the art with the class registry (the kit's, the
// shell's, the menus' and every room's of the catalogue) and gathers their art contracts.
#pragma once

namespace pv {

class ArtContract;
class ClassRegistry;

// The class of the document symbol "Root": the app's root clip.
inline constexpr const char* RootClass = "MainClass";

void registerGameClasses(ClassRegistry& registry);
void declareGameArtContracts(ArtContract& contract);

}  // namespace pv
