// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Application control: the app asks to quit with an exit status; the hosts poll for it
// between ticks and then quit in order (stores written, then the window or run ends).
#pragma once

#include <optional>

namespace pv {

class AppControl {
public:
    // Asks the host to quit. The first request's status wins; later requests change nothing.
    void quit(int exitStatus = 0);
    bool quitRequested() const { return status_.has_value(); }
    // The requested exit status (0 when no quit was requested).
    int exitStatus() const { return status_.value_or(0); }

private:
    std::optional<int> status_;
};

}  // namespace pv
