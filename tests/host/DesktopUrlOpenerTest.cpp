// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The desktop's way of opening links: the opener program started with the address as its
// one argument, store links as their web pages, and every outcome traced as it is.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include "engine/base/Trace.h"
#include "host/DesktopUrlOpener.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pv {
namespace {

// A stand-in for xdg-open: writes its arguments to a file and exits with the given status.
std::string fakeOpener(const std::filesystem::path& dir, int status) {
    auto path = dir / ("opener" + std::to_string(status));
    test::writeFile(path.string(), "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + (dir / "args").string() + "\"\nexit " +
                                       std::to_string(status) + "\n");
    chmod(path.c_str(), 0755);
    return path.string();
}

void waitForOutcome(DesktopUrlOpener& urls) {
    for (int i = 0; i < 500 && urls.pending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        urls.collectFinished();
    }
}

TEST(DesktopUrlOpener, OpensTheWebPageOfAStoreLinkAndTracesOnlyWhatHappened) {
    test::TempDir tmp;
    const std::string tmpl = "https://store.example/details?id={id}";
    struct Case {
        const char* url;
        int status;
        bool started;
        const char* argument;  // what the opener is given
        const char* outcome;   // the last trace line
    };
    const Case cases[] = {
        {"market://details?id=com.posyvale.games", 0, true, "https://store.example/details?id=com.posyvale.games|",
         "open URL: the desktop opened https://store.example/details?id=com.posyvale.games"},
        // Shell syntax in an address reaches the opener as text, never a shell.
        {"https://posyvale.example/g;$(touch${IFS}x)`id`", 0, true, "https://posyvale.example/g;$(touch${IFS}x)`id`|",
         "open URL: the desktop opened https://posyvale.example/g;"},
        {"https://posyvale.example/games/4", 4, true, "https://posyvale.example/games/4|",
         "open URL failed: https://posyvale.example/games/4: "},
        {"market://search?q=games", 0, false, nullptr,
         "open URL failed: market://search?q=games: a desktop opens only store links"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(tmp.path() / "args");
        Trace trace;
        DesktopUrlOpener urls(trace, tmpl, fakeOpener(tmp.path(), c.status));
        std::string url = c.url;
        EXPECT_EQ(urls.open(url), c.started) << url;
        waitForOutcome(urls);
        if (c.argument) {
            EXPECT_EQ(test::readFile((tmp.path() / "args").string()), c.argument) << url;
        } else {
            EXPECT_FALSE(std::filesystem::exists(tmp.path() / "args")) << url;
        }
        ASSERT_FALSE(trace.lines().empty()) << url;
        EXPECT_EQ(trace.lines().back().rfind(c.outcome, 0), 0u) << trace.lines().back();
        // Nothing claims success unless the opener has said so.
        if (c.status != 0 || !c.started) {
            for (const auto& line : trace.lines()) EXPECT_EQ(line.find("opened"), std::string::npos) << line;
        }
    }
}

TEST(DesktopUrlOpener, AMissingOpenerProgramIsAFailure) {
    Trace trace;
    DesktopUrlOpener urls(trace, "https://store.example/{id}", "/nonexistent/xdg-open");
    bool started = urls.open("https://posyvale.example/");
    waitForOutcome(urls);
    ASSERT_FALSE(trace.lines().empty());
    EXPECT_EQ(trace.lines().back().rfind("open URL failed: https://posyvale.example/: ", 0), 0u)
        << trace.lines().back() << (started ? " (started)" : "");
}

}  // namespace
}  // namespace pv
