// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The kit's own art classes (the placeholder card, the pointer-transparent overlay) and what the
// kit's pieces need of the art that games compose them from.
#pragma once

namespace pv {

class ArtContract;
class ClassRegistry;

void registerKitClasses(ClassRegistry& registry);
void declareKitArtContract(ArtContract& contract);

}  // namespace pv
