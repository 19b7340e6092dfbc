// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Opening addresses: the scheme check and the recording form.
#include <gtest/gtest.h>

#include "engine/base/Trace.h"
#include "engine/platform/UrlOpener.h"

namespace pv {
namespace {

// Each row pins one rule of the check. The scheme is matched without regard to case, and other
// schemes are refused, even one that merely begins with an allowed name, as httpsx does. Something
// must follow the scheme, so "https:" alone fails, and so does a bare host name. A space or
// control character refuses the whole address, wherever it stands.
TEST(UrlOpener, OnlyHttpsHttpAndMarketAddressesAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://promo.posyvale.example/game", true},
        {"HTTPS://promo.posyvale.example/", true},
        {"http://www.posyvale.example/", true},
        {"market://details?id=com.posyvale.games", true},
        {"Market://details?id=com.posyvale.games", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"data:text/html,<b>hi</b>", false},
        {"", false},
        {"https:", false},
        {"promo.posyvale.example/game", false},
        {"https://promo.example/a b", false},
        {"https://promo.example/\nmarket://x", false},
        {"https://promo.example/\x7f", false},
        {" https://promo.example/", false},
        {"httpsx://promo.example/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isAllowedUrl(c.url), c.allowed) << c.url;
}

// The return value tells the caller the verdict, while the opener keeps allowed addresses in
// opened() and reports both outcomes to the trace it was built with.
TEST(UrlOpener, RecordsAllowedAddressesAndRefusesOthersWithATraceLine) {
    Trace trace;
    RecordingUrlOpener urls(trace);
    EXPECT_TRUE(urls.open("market://details?id=com.posyvale.sibling"));
    EXPECT_FALSE(urls.open("javascript:alert(1)"));
    EXPECT_FALSE(urls.open("https://x.example/\r\nevil"));
    EXPECT_EQ(urls.opened(), std::vector<std::string>{"market://details?id=com.posyvale.sibling"});
    // One line is expected per call, refused or not. A different count ends the test here, because
    // the indexing below could run past the end.
    ASSERT_EQ(trace.lines().size(), 3u);
    EXPECT_EQ(trace.lines()[0], "open URL: market://details?id=com.posyvale.sibling");
    EXPECT_EQ(trace.lines()[1], "open URL refused: javascript:alert(1)");
    // Control characters are shown escaped, so a trace line stays one line.
    EXPECT_EQ(trace.lines()[2], "open URL refused: https://x.example/\\x0D\\x0Aevil");
}

TEST(UrlOpener, AStoreLinkMapsToItsWebPageThroughTheTemplate) {
    // The placeholder stands twice, so the mapping has to replace both occurrences, not just the
    // first.
    const std::string tmpl = "https://store.example/apps/details?id={id}&from={id}";
    struct Case {
        const char* url;
        const char* page;  // nullptr: no mapping
    };
    const Case cases[] = {
        {"market://details?id=com.posyvale.games", "https://store.example/apps/details?id=com.posyvale.games&from=com.posyvale.games"},
        {"MARKET://details?id=com.posyvale.sibling", "https://store.example/apps/details?id=com.posyvale.sibling&from=com.posyvale.sibling"},
        {"market://details?id=", nullptr},
        {"market://details?id=com.x&y=1", nullptr},  // not a store identifier: never pasted in
        {"market://search?q=games", nullptr},
        {"https://posyvale.example/", nullptr},
    };
    for (const auto& c : cases) {
        auto page = marketWebAddress(c.url, tmpl);
        // A null page means the result must be empty. Otherwise the result is asserted before it
        // is dereferenced.
        if (c.page) {
            ASSERT_TRUE(page) << c.url;
            EXPECT_EQ(*page, c.page) << c.url;
        } else {
            EXPECT_FALSE(page) << c.url;
        }
    }
}

}  // namespace
}  // namespace pv
