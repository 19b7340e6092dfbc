// Opening addresses: the scheme check and the recording form.
#include <gtest/gtest.h>

#include "engine/base/Trace.h"
#include "engine/platform/UrlOpener.h"

namespace pv {
namespace {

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

TEST(UrlOpener, RecordsAllowedAddressesAndRefusesOthersWithATraceLine) {
    Trace trace;
    RecordingUrlOpener urls(trace);
    EXPECT_TRUE(urls.open("market://details?id=com.posyvale.sibling"));
    EXPECT_FALSE(urls.open("javascript:alert(1)"));
    EXPECT_FALSE(urls.open("https://x.example/\r\nevil"));
    EXPECT_EQ(urls.opened(), std::vector<std::string>{"market://details?id=com.posyvale.sibling"});
    ASSERT_EQ(trace.lines().size(), 3u);
    EXPECT_EQ(trace.lines()[0], "open URL: market://details?id=com.posyvale.sibling");
    EXPECT_EQ(trace.lines()[1], "open URL refused: javascript:alert(1)");
    // Control characters are shown escaped, so a trace line stays one line.
    EXPECT_EQ(trace.lines()[2], "open URL refused: https://x.example/\\x0D\\x0Aevil");
}

}  // namespace
}  // namespace pv
