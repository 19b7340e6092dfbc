// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The way out of a game's screen through its leave-game panel ("back_pannel"): hidden at first,
// "back" opens it, "no" closes it with the screen kept, "back" again and "yes" leave through the
// loading screen to the hub.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/ShellFixture.h"

namespace pv::test {

// Plays that way out on the screen at `screen` (a path from the root, with its "back" button and
// panel as children); `stays` checks, after "no", that the screen is still the one on show. Wrap
// the call in ASSERT_NO_FATAL_FAILURE to stop the test where a step cannot be played.
inline void leaveThroughTheBackPanel(World& w, const std::string& screen, const std::function<void()>& stays) {
    auto tap = [&w](const std::string& path) {
        auto obj = w.find(path);
        ASSERT_TRUE(obj) << path;
        w.click(*obj);
    };
    auto panel = w.find(screen + "/back_pannel");
    ASSERT_TRUE(panel) << screen;
    EXPECT_FALSE(panel->visible());
    tap(screen + "/back");
    EXPECT_TRUE(panel->visible());
    w.frames(12);  // the panel's opening tween
    tap(screen + "/back_pannel/no");
    w.frames(12);  // and its closing one
    EXPECT_FALSE(panel->visible());
    stays();
    tap(screen + "/back");
    w.frames(12);
    tap(screen + "/back_pannel/yes");
    auto root = w.findClip("/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->currentLabel(), "loading");
    w.seconds(2);
    EXPECT_EQ(root->currentLabel(), "LS");
}

}  // namespace pv::test
