// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The app's request to quit (AppControl), as both hosts poll it.
#pragma once

#include <optional>

namespace pv {

class Runtime;

// The exit status the app asked to quit with, or nullopt while it runs on.
std::optional<int> requestedExit(Runtime& rt);

}  // namespace pv
