// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// SavingNotice: when a store cannot be written (a read-only or full disk), the game goes on
// with the choices in memory and later saves try again; a parent learns of it once a run, on
// the next menu screen, from a small calm strip at the foot of the stage that names the
// folder. It never takes the pointer, so a child plays on as before.
#pragma once

#include <filesystem>
#include <string>

namespace pv {

class Container;

namespace SavingNotice {

inline constexpr const char* Name = "savingNotice";

// A save failed: the notice waits for the next menu screen, unless it was shown this run.
void saveFailed(const std::filesystem::path& folder);
// The words the strip shows for the folder.
std::string text(const std::filesystem::path& folder);
// Adds the waiting notice to the screen, once a run; nothing when none waits.
void showOn(Container& screen);
// No notice waiting nor shown (a new run).
void reset();

}  // namespace SavingNotice

}  // namespace pv
