// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Registration of the shell's classes with the class registry, and what their code looks up
// in the art (the art contract).
#pragma once

namespace pv {

class ClassRegistry;
class ArtContract;

void registerShellClasses(ClassRegistry& registry);
void declareShellArtContract(ArtContract& contract);

}  // namespace pv
