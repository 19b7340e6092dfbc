// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The cross-promotion service against feeds served on loopback: the single service, the
// two panels filled in order, the carousel's pages and links, the rate prompt, and feeds
// and pictures that fail in every way without harm.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/display/Bitmap.h"
#include "engine/render/PngExport.h"
#include "menus/MenuFixture.h"
#include "menus/Mobile.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace pv::test {
namespace {

// Encodes a picture of one colour by letting writePng write it to a temporary file and reading the
// bytes back in binary mode, so that no byte is translated on the way. The returned string is a
// copy and outlives the directory. A failed write is reported by EXPECT_TRUE, but the function
// still returns whatever it could read.
std::string pngBytes(int w, int h, std::uint32_t colour) {
    TempDir dir;
    BitmapData bmp(w, h, false, colour);
    auto file = (dir.path() / "p.png").string();
    EXPECT_TRUE(writePng(file, bmp));
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Leaves out the element of an empty argument, which is how tests make games that lack an address.
// One landscape address fills both the landscape and the portrait element. Addresses go in
// unescaped, so a markup character in one would change the XML itself.
std::string game(const std::string& image, const std::string& link, const std::string& landscape = "") {
    std::string g = "<game>";
    if (!image.empty()) g += "<image>" + image + "</image>";
    if (!link.empty()) g += "<link>" + link + "</link>";
    if (!landscape.empty()) g += "<landscape>" + landscape + "</landscape><portrait>" + landscape + "</portrait>";
    return g + "</game>";
}

// A feed server with eleven pictures and both feeds, each replaceable by a test.
struct Feeds {
    LoopbackHttpServer server;
    // Every route must exist before an App is built on this server, because the App's constructor
    // already waits for the downloads. All eleven pictures are served even when fewer games are
    // asked for, so a short feed fails by its count and not by a missing picture.
    explicit Feeds(int games = 11) {
        // Each picture has a width and a grey of its own: picture 3 is 43 wide with colour
        // 0xFF303030. The last, at 10, reaches 0xFFA0A0A0, so the product never spills into the
        // alpha byte.
        for (int i = 0; i < 11; ++i)
            server.route("/pictures/" + std::to_string(i) + ".png",
                         HttpReply(200, pngBytes(40 + i, 30, 0xFF000000u | (0x101010u * i)), "image/png"));
        server.route("/pictures/wide.png", HttpReply(200, pngBytes(120, 60, 0xFF3366CC), "image/png"));
        feed2(games);
        // The single game carries no image element, only the landscape and portrait addresses,
        // both naming the 120 by 60 picture.
        server.route("/mobileGameAd.xml",
                     HttpReply(200, "<games>" + game("", "https://posyvale.example/single", server.url("/pictures/wide.png")) +
                                        "</games>"));
    }
    std::string picture(int i) { return server.url("/pictures/" + std::to_string(i) + ".png"); }
    // Links count from 1 while pictures count from 0, so link(3) ends in games/4. A slot that
    // opened its neighbour's link would therefore show up in the comparison.
    std::string link(int i) { return "https://posyvale.example/games/" + std::to_string(i + 1); }
    void feed2(int games) {
        std::string body = "<games>";
        for (int i = 0; i < games; ++i) body += game(picture(i), link(i));
        server.route("/mobileGameAd2.xml", HttpReply(200, body + "</games>"));
    }
    std::string base() { return server.url("/"); }
};

struct App : MenuWorld {
    explicit App(const std::string& base) : MenuWorld(MenuOptions{{}, {}, base}) {
        // The order matters: reaching the title comes first, then the downloads are settled, and
        // only then do tests count filled slots or server hits.
        toTitle();
        settleDownloads();
        frames(16);  // the arrows are wired 0.5 s after the service starts
    }
    // Dereferences the instance unchecked, so it relies on the constructor having reached the
    // title.
    Mobile& mobile() { return *Mobile::instance(); }
    std::shared_ptr<Container> slotAt(int k) { return findAs<Container>("ad_mc2/buttons_mc/inside_" + std::to_string(k)); }
    int filledSlots() {
        int n = 0;
        // A slot counts when its last child is a Bitmap. The child count is tested first because
        // back() on an empty list is undefined; the && yields 0 or 1, which is added to n.
        for (int k = 0; k < 11; ++k) n += slotAt(k)->numChildren() > 0 && dynamic_cast<Bitmap*>(slotAt(k)->children().back().get());
        return n;
    }
    DisplayObjectPtr row() { return find("ad_mc2/buttons_mc"); }
};

TEST(Mobile, IsOneServicePerRunAndASecondDirectCreationFails) {
    Feeds feeds;
    App w(feeds.base());
    ASSERT_TRUE(Mobile::instance());
    EXPECT_EQ(w.root().mobile(), Mobile::instance());
    EXPECT_EQ(&Mobile::getInstance(w.root()), Mobile::instance());
    std::string error;
    try {
        Mobile again(w.root());
    } catch (const std::logic_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "Singleton... use getInstance()");
    EXPECT_EQ(w.mobile().feed1Url, feeds.base() + "mobileGameAd.xml");
    EXPECT_EQ(w.mobile().feed2Url, feeds.base() + "mobileGameAd2.xml");
    EXPECT_EQ(w.mobile().rateUrl, "market://details?id=com.posyvale.games");
    EXPECT_FALSE(w.find("ad_mc")->visible());
    EXPECT_FALSE(w.find("ad_mc2")->visible());
    EXPECT_FALSE(w.find("rate_mc")->visible());
}

// Five games make the whole second feed unusable, so not even the pictures it does name arrive.
// The note and the carousel's parts are complementary: exactly one of the two sides is visible in
// each case.
TEST(Mobile, TheCarouselSaysNoMoreGamesUntilItsFirstPictureArrives) {
    struct Case {
        const char* what;
        int games;  // in feed 2; fewer than 11: unreadable, no picture at all
        bool filled;
    } cases[] = {{"feed delivered", 11, true}, {"feed unreadable", 5, false}};
    for (const auto& c : cases) {
        Feeds feeds(c.games);
        App w(feeds.base());
        // The hub is entered after the downloads have settled, so the tap meets the final state of
        // the feed and not a half-filled carousel.
        w.toHub();
        w.tap(*w.find("levelSelect/crosspromo_btn"));
        EXPECT_TRUE(w.find("ad_mc2")->visible()) << c.what;
        EXPECT_EQ(w.find("ad_mc2/empty_note")->visible(), !c.filled) << c.what;
        for (const char* part : {"buttons_mc", "left_arrow", "right_arrow", "dots"})
            EXPECT_EQ(w.find(std::string("ad_mc2/") + part)->visible(), c.filled) << c.what << " " << part;
    }
}

TEST(Mobile, FillsTheCarouselInOrderAndASlotOpensItsGamesLink) {
    Feeds feeds;
    App w(feeds.base());
    EXPECT_EQ(w.filledSlots(), 11);
    // The counter ends one past the last slot index, 10, once all eleven pictures are placed.
    EXPECT_EQ(w.mobile().currentImage, 11);
    // Exactly one request per picture shows that none is skipped and none is fetched twice.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(feeds.server.hits("/pictures/" + std::to_string(i) + ".png"), 1) << i;
    EXPECT_EQ(w.mobile().imagesArray[3], feeds.picture(3));
    // The entry after the eleven addresses holds the text "empty" and no address.
    EXPECT_EQ(w.mobile().imagesArray[11], "empty");
    auto picture = w.slotAt(3)->children().back();
    // A picture is centred on its slot's origin. Picture 3 is 43 by 30, so it sits at -21.5 and
    // -15; the odd width also shows that the half is not rounded.
    EXPECT_DOUBLE_EQ(picture->x(), -(40 + 3) / 2.0);
    EXPECT_DOUBLE_EQ(picture->y(), -15);
    // The panel starts hidden, so the test shows it directly instead of going through the hub's
    // button.
    w.find("ad_mc2")->setVisible(true);
    w.tap(*w.slotAt(3));
    // ASSERT stops the test here if nothing was opened, so the index below never reads an empty
    // list.
    ASSERT_EQ(w.opened().size(), 1u);
    EXPECT_EQ(w.opened()[0], feeds.link(3));  // the fourth game: slots count from 0
}

TEST(Mobile, TheSingleGamePanelShowsFeedOnesPictureAndOpensItsLink) {
    Feeds feeds;
    App w(feeds.base());
    auto inside = w.findAs<Container>("ad_mc/inside");
    ASSERT_EQ(inside->numChildren(), 1u);
    // The picture is 120 by 60, and half of each side is taken off to centre it.
    EXPECT_DOUBLE_EQ(inside->childAt(0)->x(), -60);
    EXPECT_DOUBLE_EQ(inside->childAt(0)->y(), -30);
    w.mobile().showAd();
    EXPECT_TRUE(w.find("ad_mc")->visible());
    w.tap(*inside);
    ASSERT_EQ(w.opened().size(), 1u);
    EXPECT_EQ(w.opened()[0], "https://posyvale.example/single");
    w.tap(*w.find("ad_mc/close"));
    EXPECT_FALSE(w.find("ad_mc")->visible());
}

// The row rests at -265 on page 1 and at -1692 on page 2, and the dots clip's frame is the page
// number. Ignored taps are shown by letting frames pass and finding both unchanged.
TEST(Mobile, TheArrowsTurnOnlyFromTheirPageAndNotDuringATurn) {
    Feeds feeds;
    App w(feeds.base());
    w.find("ad_mc2")->setVisible(true);
    auto dots = w.findAs<Clip>("ad_mc2/dots");
    auto left = w.find("ad_mc2/left_arrow"), right = w.find("ad_mc2/right_arrow");
    w.tap(*right);  // page 1: the right arrow does nothing
    // An accepted tap needs frames to move the row, so checking at once would prove nothing. The
    // wait gives a wrong turn the time to show.
    w.frames(20);
    EXPECT_DOUBLE_EQ(w.row()->x(), -265);
    w.tap(*left);
    // The flag drops and the dots change as soon as the tap is handled, while the row still has to
    // travel.
    EXPECT_FALSE(w.mobile().tweenEnded);
    EXPECT_EQ(dots->currentFrame(), 2);
    w.tap(*right);  // during the turn: ignored
    // Sixteen frames are enough for one whole turn. The row arrives at page 2 although the right
    // arrow was tapped on the way, so that tap was neither obeyed nor kept for later.
    w.frames(16);
    EXPECT_DOUBLE_EQ(w.row()->x(), -1692);
    EXPECT_TRUE(w.mobile().tweenEnded);
    w.tap(*left);  // page 2: the left arrow does nothing
    w.frames(16);
    EXPECT_DOUBLE_EQ(w.row()->x(), -1692);
    EXPECT_EQ(dots->currentFrame(), 2);
    w.tap(*right);
    w.frames(16);
    EXPECT_DOUBLE_EQ(w.row()->x(), -265);
    EXPECT_EQ(dots->currentFrame(), 1);
    w.tap(*w.find("ad_mc2/close"));
    EXPECT_FALSE(w.find("ad_mc2")->visible());
}

TEST(Mobile, TheRatePromptComesBackAfterLaterAndAfterRate) {
    Feeds feeds;
    App w(feeds.base());
    // Three rounds on one running app, so each button is followed by another showing, except the
    // last.
    for (const char* button : {"later", "rate", "later"}) {
        w.mobile().showRate();
        EXPECT_TRUE(w.find("rate_mc")->visible()) << button;
        w.tap(*w.find(std::string("rate_mc/") + button));
        EXPECT_FALSE(w.find("rate_mc")->visible()) << button;
    }
    // Only "rate" opens an address, so the three rounds leave exactly one.
    ASSERT_EQ(w.opened().size(), 1u);
    EXPECT_EQ(w.opened()[0], "market://details?id=com.posyvale.games");
}

// Pictures are fetched one after another, each after the one before it is placed. When picture 4
// fails, slots 0 to 3 stay filled and pictures 5 to 10 are not requested at all. The third reply
// is a real PNG, 5000 wide and 2 high, so its width alone is what gets it refused.
TEST(Mobile, AFailedPictureEndsTheChainAndThePlacedOnesKeepWorking) {
    struct Case {
        const char* what;
        HttpReply reply;
    } cases[] = {
        {"not found", HttpReply(404, "gone")},
        {"not a picture", HttpReply(200, "<html>surprise</html>", "image/png")},
        {"wider than the picture cap", HttpReply(200, pngBytes(5000, 2, 0xFF00FF00u), "image/png")},
    };
    for (auto& c : cases) {
        Feeds feeds;
        // Replaces the good picture before the App starts, since the download happens inside the
        // App's constructor.
        feeds.server.route("/pictures/4.png", c.reply);
        App w(feeds.base());
        EXPECT_EQ(w.filledSlots(), 4) << c.what;
        for (int i = 5; i < 11; ++i) EXPECT_EQ(feeds.server.hits("/pictures/" + std::to_string(i) + ".png"), 0) << i;
        EXPECT_NE(w.traceStarting("promotion feed 2: picture " + feeds.picture(4) + " could not be loaded"), "")
            << c.what;
        EXPECT_EQ(w.slotAt(4)->numChildren(), 0u) << c.what;
        w.find("ad_mc2")->setVisible(true);
        // A slot filled before the failure still opens its own game's link.
        w.tap(*w.slotAt(1));
        ASSERT_EQ(w.opened().size(), 1u) << c.what;
        EXPECT_EQ(w.opened()[0], feeds.link(1));
    }
}

TEST(Mobile, BadFeedsLeaveThePanelEmptyAndSayWhy) {
    // The server's address is known only once a Feeds exists inside the loop below, so the table
    // carries the word PICTURE in its place.
    const std::string ok = game("PICTURE", "https://posyvale.example/x");
    // Makes n games, with game number "at" swapped for the odd one. The default of -1 matches no
    // index, so games(10) is ten good games.
    auto games = [&](int n, const std::string& odd = "", int at = -1) {
        std::string body = "<games>";
        for (int i = 0; i < n; ++i) body += i == at ? odd : ok;
        return body + "</games>";
    };
    // The empty image is a single space because game() would drop the element for an empty string;
    // an address of white space alone counts as none. The size case holds 2 << 20, or 2,097,152,
    // spaces and is refused while being fetched, before its games are counted.
    struct Case {
        const char* what;
        std::string feed2;
        const char* trace;
    } cases[] = {
        {"not well-formed", "<games><game><image>x</image></games>", "promotion feed 2: XML error"},
        {"empty", "", "promotion feed 2: XML error"},
        {"ten games", games(10), "promotion feed 2: holds 10 games, needs 11"},
        {"an empty image", games(11, game(" ", "https://posyvale.example/x"), 6), "promotion feed 2: game 6 has no \"image\" address"},
        {"no link", games(11, "<game><image>PICTURE</image></game>", 2), "promotion feed 2: game 2 has no \"link\" address"},
        {"a picture over plain http", games(11, game("http://promo.posyvale.example/0.png", "https://x.example/"), 0),
         "promotion feed 2: picture address refused: http://promo.posyvale.example/0.png"},
        {"over the size cap", "<games>" + std::string(2 << 20, ' ') + "</games>", "could not be fetched"},
    };
    for (auto& c : cases) {
        Feeds feeds;
        std::string body = c.feed2;
        // Swaps in the real address until no PICTURE is left. The loop ends because the address
        // holds "pictures" in small letters only, which the case-sensitive search does not match.
        for (std::size_t at; (at = body.find("PICTURE")) != std::string::npos;) body.replace(at, 7, feeds.picture(0));
        feeds.server.route("/mobileGameAd2.xml", HttpReply(200, body));
        App w(feeds.base());
        EXPECT_EQ(w.filledSlots(), 0) << c.what;
        // Both lookups give an empty string when nothing matches, so the joined text is non-empty
        // if either finds the message. The size case needs the second one, as its text does not
        // open the trace line.
        EXPECT_NE(w.traceStarting(c.trace) + w.traceContaining(c.trace), "") << c.what;
        w.find("ad_mc2")->setVisible(true);
        w.tap(*w.slotAt(0));
        EXPECT_TRUE(w.opened().empty()) << c.what;
        w.tap(*w.find("ad_mc2/close"));
        EXPECT_FALSE(w.find("ad_mc2")->visible()) << c.what;
    }
}

// The first feed needs one game with a landscape address and a link; game numbers in the messages
// count from 0. Each case replaces feed 1 only and leaves feed 2 as Feeds made it.
TEST(Mobile, ABadSingleGameFeedLeavesItsPanelEmptyAndSaysWhy) {
    struct Case {
        const char* what;
        std::string feed1;
        const char* trace;
    } cases[] = {
        {"not XML", "this is not a feed", "promotion feed 1: XML error"},
        {"no game", "<games></games>", "promotion feed 1: holds 0 games, needs 1"},
        {"no landscape", "<games>" + game("", "https://x.example/") + "</games>",
         "promotion feed 1: game 0 has no \"landscape\" address"},
        {"no link", "<games><game><landscape>https://x.example/a.png</landscape></game></games>",
         "promotion feed 1: game 0 has no \"link\" address"},
        {"a picture with a file address", "<games>" + game("", "https://x.example/", "file:///etc/passwd") + "</games>",
         "promotion feed 1: picture address refused: file:///etc/passwd"},
    };
    for (auto& c : cases) {
        Feeds feeds;
        feeds.server.route("/mobileGameAd.xml", HttpReply(200, c.feed1));
        App w(feeds.base());
        EXPECT_EQ(w.findAs<Container>("ad_mc/inside")->numChildren(), 0u) << c.what;
        EXPECT_NE(w.traceStarting(c.trace), "") << c.what;
        EXPECT_EQ(w.filledSlots(), 11) << c.what;  // the other feed is not affected
        w.mobile().showAd();
        // With no picture placed, a tap on the panel has no link to open.
        w.tap(*w.find("ad_mc/inside"));
        EXPECT_TRUE(w.opened().empty()) << c.what;
    }
}

TEST(Mobile, AFeedLinkOpensOnlyWhenTheUrlCheckAllowsIt) {
    Feeds feeds;
    std::string body = "<games>";
    // Only game 2 gets the script address, and its picture is a good one, so the feed as a whole
    // still has its eleven games and pictures.
    for (int i = 0; i < 11; ++i) body += game(feeds.picture(i), i == 2 ? "javascript:alert(1)" : feeds.link(i));
    feeds.server.route("/mobileGameAd2.xml", HttpReply(200, body + "</games>"));
    App w(feeds.base());
    w.find("ad_mc2")->setVisible(true);
    w.tap(*w.slotAt(2));
    EXPECT_TRUE(w.opened().empty());
    EXPECT_NE(w.traceStarting("open URL refused"), "");
}

TEST(Mobile, AnUnreachableServerLeavesBothPanelsWorkingWithoutPictures) {
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
    // without leaving the machine.
    App w("http://127.0.0.1:1/");
    EXPECT_EQ(w.filledSlots(), 0);
    EXPECT_EQ(w.findAs<Container>("ad_mc/inside")->numChildren(), 0u);
    // The prefix stops after the colon, so any reason for the failure is accepted.
    EXPECT_NE(w.traceStarting("promotion feed 1: "), "");
    EXPECT_NE(w.traceStarting("promotion feed 2: "), "");
    w.mobile().showAd();
    w.tap(*w.find("ad_mc/close"));
    EXPECT_FALSE(w.find("ad_mc")->visible());
}

}  // namespace
}  // namespace pv::test
