// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/Mobile.h"

#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/display/Bitmap.h"
#include "engine/platform/Config.h"
#include "engine/platform/Http.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Xml.h"
#include "kit/Buttons.h"
#include "kit/IndexedName.h"
#include "kit/ParentalGate.h"
#include "kit/StoredChoices.h"
#include "shell/MainClass.h"

namespace pv {

namespace {

constexpr const char* StorePrefix = "market://details?id=";
constexpr const char* Empty = "empty";

}  // namespace

std::unique_ptr<Mobile>& Mobile::slot() {
    static std::unique_ptr<Mobile> one;
    return one;
}

Mobile* Mobile::instance() { return slot().get(); }

// The root clip matters only on the call that creates the service; while one exists, later calls
// return it and ignore the argument.
Mobile& Mobile::getInstance(Clip& root) {
    if (!slot()) {
        // The constructor runs before reset stores the pointer, so its own check still finds the
        // slot empty.
        slot().reset(new Mobile(root));
        // The service belongs to this root clip's run: it ends when the root clip does.
        root.scope().track(Subscription([] { slot().reset(); }));
        // Called after the slot is filled, so instance() already answers while init runs.
        slot()->init();
    }
    return *slot();
}

Mobile::Mobile(Clip& root) : rt_(root.runtime()), scope_(rt_) {
    if (slot()) throw std::logic_error("Singleton... use getInstance()");
    rootMc = std::static_pointer_cast<Clip>(root.shared_from_this());
    Config defaults;
    const Config& config = rt_ && rt_->services().config ? *rt_->services().config : defaults;
    feed1Url = config.feedBaseUrl + "mobileGameAd.xml";
    feed2Url = config.feedBaseUrl + "mobileGameAd2.xml";
    rateUrl = StorePrefix + config.appStoreId;
    noFeeds_ = config.feedBaseUrl.empty();
    imagesArray.assign(Slots, Empty);
    linksArray.assign(Slots, Empty);
}

// Ends the scope while all members still exist, since the callbacks it holds use them through
// this.
Mobile::~Mobile() { scope_.end(); }

void Mobile::trace(const std::string& line) {
    if (rt_) rt_->trace().line(line);
}

void Mobile::init() {
    auto root = rootMc.lock();
    if (!root) return;
    if (auto rate = root->child("rate_mc")) rate->setVisible(false);
    if ((adMc2 = root->childAs<Clip>("ad_mc2"))) {
        adMc2->setVisible(false);
        showCarouselState();
        onClick(*adMc2, "close", &Mobile::closeCarousel);
        fetchText(feed2Url, "feed 2", &Mobile::readFeed2);
    }
    if ((adMc = root->childAs<Clip>("ad_mc"))) {
        adMc->setVisible(false);
        onClick(*adMc, "close", &Mobile::closeSingle);
        fetchText(feed1Url, "feed 1", &Mobile::readFeed1);
    }
    scope_.delay(ArrowsDelay, [this] {
        if (!adMc2) return;
        onClick(*adMc2, "right_arrow", &Mobile::pageTurnRight);
        onClick(*adMc2, "left_arrow", &Mobile::pageTurnLeft);
        if (auto r = row()) {
            if (auto bg = r->child("bg")) bg->setMouseEnabled(false);
        }
    });
}

void Mobile::onClick(Container& panel, const char* button, void (Mobile::*handler)()) {
    Buttons::wire(scope_, panel.child(button), [this, handler] { (this->*handler)(); });
}

void Mobile::fetchText(const std::string& url, const char* what, void (Mobile::*read)(const std::string&)) {
    if (noFeeds_) {
        // The family edition has no feed address: no request leaves the machine.
        trace(std::string("promotion ") + what + ": no feed address configured; the panel stays empty");
        return;
    }
    HttpService* http = rt_ ? rt_->services().http.get() : nullptr;
    if (!http) {
        trace(std::string("promotion ") + what + ": no download service; the panel stays empty");
        return;
    }
    std::string name = what;
    scope_.track(http->getText(url, [this, name, url, read](const HttpTextResult& r) {
        if (!r.ok) {
            trace("promotion " + name + ": " + printableUrl(url) + " could not be fetched: " + r.error);
            return;
        }
        (this->*read)(r.text);
    }));
}

// The returned nodes are only handles into the document that the caller's pointer now owns, so
// they are valid only as long as it is. An empty result stands for failure, which works because
// both callers need at least one game.
std::vector<pugi::xml_node> Mobile::readGames(const std::string& text, const std::string& feed, int needed,
                                              std::unique_ptr<pugi::xml_document>& into) {
    XmlParseResult parsed = parseXml(text);
    if (!parsed.ok()) {
        trace("promotion " + feed + ": " + parsed.error);
        return {};
    }
    into = std::move(parsed.document);
    auto games = childElements(into->document_element(), "game");
    if (static_cast<int>(games.size()) < needed) {
        trace("promotion " + feed + ": holds " + std::to_string(games.size()) + " games, needs " +
              std::to_string(needed));
        return {};
    }
    return games;
}

void Mobile::readFeed1(const std::string& text) {
    auto games = readGames(text, "feed 1", GameNumber + 1, adXml);
    if (games.empty()) return;
    pugi::xml_node game = games[GameNumber];
    std::string picture = childText(game, "landscape");
    std::string link = childText(game, "link");
    if (picture.empty() || link.empty()) {
        trace("promotion feed 1: game " + std::to_string(GameNumber) + " has no " +
              (picture.empty() ? "\"landscape\"" : "\"link\"") + " address");
        return;
    }
    if (!isAllowedFetchUrl(picture)) {
        trace("promotion feed 1: picture address refused: " + printableUrl(picture));
        return;
    }
    HttpService* http = rt_ ? rt_->services().http.get() : nullptr;
    if (!http) return;
    scope_.track(http->getPicture(picture, [this, picture, link](const HttpPictureResult& r) {
        if (!r.ok) {
            trace("promotion feed 1: picture " + printableUrl(picture) + " could not be loaded: " + r.error);
            return;
        }
        auto inside = adMc ? adMc->childAs<Container>("inside") : nullptr;
        if (!inside) return;
        placePicture(*inside, r.picture);
        adLink = link;
        Buttons::wire(scope_, *inside, [this] { open(adLink); });
    }));
}

void Mobile::readFeed2(const std::string& text) {
    auto games = readGames(text, "feed 2", TotalGames, adXml2);
    if (games.empty()) return;
    std::vector<std::string> images, links;
    for (int i = 0; i < TotalGames; ++i) {
        images.push_back(childText(games[i], "image"));
        links.push_back(childText(games[i], "link"));
        if (images.back().empty() || links.back().empty()) {
            trace("promotion feed 2: game " + std::to_string(i) + " has no " +
                  (images.back().empty() ? "\"image\"" : "\"link\"") + " address");
            return;
        }
    }
    for (int i = 0; i < TotalGames; ++i) {
        imagesArray[i] = images[i];
        linksArray[i] = links[i];
    }
    loadImage(0);
}

void Mobile::loadImage(int n) {
    const std::string& url = imagesArray.at(n);
    if (!isAllowedFetchUrl(url)) {
        trace("promotion feed 2: picture address refused: " + printableUrl(url));
        return;
    }
    HttpService* http = rt_ ? rt_->services().http.get() : nullptr;
    if (!http) return;
    scope_.track(http->getPicture(url, [this, url](const HttpPictureResult& r) {
        if (!r.ok) {
            trace("promotion feed 2: picture " + printableUrl(url) + " could not be loaded: " + r.error);
            return;
        }
        auto r2 = row();
        auto slotClip = r2 ? r2->childAs<Container>("inside_" + std::to_string(currentImage)) : nullptr;
        if (slotClip) {
            placePicture(*slotClip, r.picture);
            Buttons::wire(scope_, *slotClip, [this](Event& ev) { carouselClick(ev); });
        } else {
            trace("art: the carousel has no slot \"inside_" + std::to_string(currentImage) + "\"");
        }
        ++currentImage;
        showCarouselState();
        if (currentImage < TotalGames) loadImage(currentImage);
    }));
}

// Centres the picture on the container's origin: one of 200 by 100 is placed at -100, -50.
void Mobile::placePicture(Container& into, const BitmapDataPtr& picture) {
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setPosition(-picture->width() / 2.0, -picture->height() / 2.0);
    into.addChild(bitmap);
}

void Mobile::showCarouselState() {
    if (!adMc2) return;
    // Until the feed has delivered a picture the carousel has nothing to show: a friendly
    // note in place of its empty slots, arrows and page dots.
    const bool filled = currentImage > 0;
    auto note = adMc2->child("empty_note");
    // Without a note in the art the other parts keep the visibility they have.
    if (!note) return;
    note->setVisible(!filled);
    for (const char* part : {"buttons_mc", "left_arrow", "right_arrow", "dots"})
        if (auto p = adMc2->child(part)) p->setVisible(filled);
}

std::shared_ptr<Container> Mobile::row() { return adMc2 ? adMc2->childAs<Container>("buttons_mc") : nullptr; }

// The slot's number is also the index of its link, so a click on inside_3 opens linksArray[3].
// Names without a usable number are ignored.
void Mobile::carouselClick(Event& ev) {
    auto k = IndexedName::number(ev.currentTarget ? ev.currentTarget->name() : "");
    if (!k || *k < 0 || *k >= static_cast<int>(linksArray.size())) return;
    open(linksArray[*k]);
}

// Moves the row left, from x -265 to -1692, and sets the dots to frame 2; pageTurnRight is the
// exact reverse.
void Mobile::pageTurnLeft() { turnPage(RowPage1, RowPage2, 2); }

void Mobile::pageTurnRight() { turnPage(RowPage2, RowPage1, 1); }

void Mobile::turnPage(double from, double to, int dotsFrame) {
    auto r = row();
    // The position test is exact and does two jobs: it refuses to turn past the last page in
    // either direction, and it leaves a row that rests anywhere other than a page position where
    // it is. tweenEnded blocks a second turn until the running one has finished.
    if (!r || !tweenEnded || r->x() != from) return;
    tweenEnded = false;
    TweenProps props;
    props.x = to;
    scope_.tween(*r, PageTurnSeconds, props, {}, [this] { tweenEnded = true; });
    // adMc2 cannot be null here, because row() found the row through it.
    if (auto dots = adMc2->childAs<Clip>("dots")) dots->gotoAndStop(dotsFrame);
}

void Mobile::hideBanner() {
    if (auto root = rootMc.lock()) {
        if (MainClass* main = MainClass::of(*root)) main->hideBannerAd();
    }
}

void Mobile::closeCarousel() {
    hideBanner();
    if (adMc2) adMc2->setVisible(false);
}

void Mobile::closeSingle() {
    hideBanner();
    if (adMc) adMc->setVisible(false);
}

// Shows the panel whether or not its picture has arrived.
void Mobile::showAd() {
    hideBanner();
    if (adMc) adMc->setVisible(true);
}

void Mobile::open(const std::string& url) {
    if (rt_) ParentalGate::openUrl(*rt_, url);
}

void Mobile::showRate() {
    auto root = rootMc.lock();
    auto prompt = root ? root->child("rate_mc") : nullptr;
    if (!prompt) return;
    prompt->setVisible(true);
    auto* box = dynamic_cast<Container*>(prompt.get());
    if (!box) return;
    std::weak_ptr<DisplayObject> weakPrompt = prompt;
    if (!laterSub_.active()) {
        laterSub_ = Buttons::wire(scope_, box->child("later"), [weakPrompt] {
            if (auto p = weakPrompt.lock()) p->setVisible(false);
        });
    }
    if (!rateSub_.active()) {
        rateSub_ = Buttons::wire(scope_, box->child("rate"), [this, weakPrompt] {
            open(rateUrl);
            if (auto p = weakPrompt.lock()) p->setVisible(false);
        });
    }
}

}  // namespace pv
