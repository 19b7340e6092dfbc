// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Quit requests: the hosts poll them; the first request's status is the exit status.
#include <gtest/gtest.h>

#include "engine/platform/AppControl.h"

namespace pv {
namespace {

TEST(AppControl, TheFirstQuitRequestDecidesTheExitStatus) {
    AppControl app;
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(app.exitStatus(), 0);
    app.quit(3);
    app.quit(0);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.exitStatus(), 3);
}

}  // namespace
}  // namespace pv
