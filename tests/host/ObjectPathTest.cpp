// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Path patterns over the fixture's display list.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/display/Container.h"
#include "host/HostFixture.h"
#include "host/ObjectPath.h"

namespace pv {
namespace {

struct PathCase {
    const char* pattern;
    const char* first;  // path of the first match ("" = none)
    std::size_t count;
};

TEST(ObjectPath, PatternsFindInStackingOrder) {
    auto rt = test::makeFixtureRuntime();
    rt->root()->gotoAndStop("second");
    Stage& stage = rt->stage();
    const PathCase cases[] = {
        {"/", "/", 1},
        {"buttons_mc/play_1", "buttons_mc/play_1", 1},
        {"/buttons_mc/play_2", "buttons_mc/play_2", 1},
        {"*/play_2", "buttons_mc/play_2", 1},
        {"play_1", "", 0},                       // not a child of the root
        {"**/play_3", "panel/box/play_3", 1},    // any depth
        {"**/buttons_mc/play_2", "buttons_mc/play_2", 1},  // "**" may match no level
        {"**/play_*", "buttons_mc/play_1", 3},   // bottom first, depth first
        {"buttons_mc/*", "buttons_mc/play_1", 4},
        {"buttons_mc/[3]", "buttons_mc/[3]", 1}, // an unnamed child by index
        {"panel/*/play_3", "panel/box/play_3", 1},
        {"panel/play_3", "", 0},
        {"**/title", "panel/title", 1},
        {"nothing/**", "", 0},
    };
    for (const PathCase& c : cases) {
        auto first = findByPath(stage, c.pattern);
        EXPECT_EQ(first ? pathOf(*first) : "", c.first) << c.pattern;
        EXPECT_EQ(findAllByPath(stage, c.pattern).size(), c.count) << c.pattern;
    }
}

TEST(ObjectPath, OverlaysAboveTheRootAreFound) {
    auto rt = test::makeFixtureRuntime();
    auto overlay = std::make_shared<Container>();
    overlay->setName("adOverlay");
    auto close = std::make_shared<Container>();
    close->setName("close_btn");
    overlay->addChild(close);
    rt->stage().addChild(overlay);

    auto found = findByPath(rt->stage(), "adOverlay/close_btn");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.get(), close.get());
    EXPECT_EQ(pathOf(*close), "adOverlay/close_btn");
    EXPECT_EQ(findByPath(rt->stage(), "**/close_btn").get(), close.get());
}

TEST(ObjectPath, MatchingIsLinearInThePatternsLength) {
    // Thousands of "**" levels: every object is reached by every one of them. A search that
    // compared positions pairwise took minutes here; a linear one takes milliseconds.
    auto rt = test::makeFixtureRuntime();
    std::string pattern;
    for (int i = 0; i < 20000; ++i) pattern += "**/";
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(findAllByPath(rt->stage(), pattern + "play_*").size(), 2u);
    EXPECT_EQ(findByPath(rt->stage(), pattern + "nothing"), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(ObjectPath, SegmentGlobs) {
    EXPECT_TRUE(segmentMatches("play_*", "play_12"));
    EXPECT_TRUE(segmentMatches("*_mc", "buttons_mc"));
    EXPECT_TRUE(segmentMatches("a*b*c", "aXXbYYc"));
    EXPECT_FALSE(segmentMatches("a*b*c", "aXXbYY"));
    EXPECT_FALSE(segmentMatches("play_*", "play"));
    EXPECT_TRUE(segmentMatches("", ""));
}

}  // namespace
}  // namespace pv
