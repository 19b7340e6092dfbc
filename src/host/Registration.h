// The one place that registers every class of the art with the class registry (the kit's, the
// shell's, the menus' and every room's of the catalogue) and gathers their art contracts.
#pragma once

namespace pv {

class ArtContract;
class ClassRegistry;

void registerGameClasses(ClassRegistry& registry);
void declareGameArtContracts(ArtContract& contract);

}  // namespace pv
