// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Registration of the hub and menu classes with the class registry, what their code looks
// up in the art (the art contract), and the cross-promotion service handed to the root clip.
#pragma once

namespace pv {

class ClassRegistry;
class ArtContract;

// Registers the classes and installs MainClass::mobileFactory (Mobile::getInstance).
void registerMenuClasses(ClassRegistry& registry);
void declareMenuArtContract(ArtContract& contract);

}  // namespace pv
