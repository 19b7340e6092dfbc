// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Mobile: the cross-promotion service, one object per run (getInstance). It downloads two
// promotion feeds, fills the root clip's single-game panel "ad_mc" and carousel panel
// "ad_mc2" with their pictures, opens their links, and shows the rate prompt "rate_mc".
//
// Feeds and pictures come from the network and are untrusted: a feed that cannot be fetched,
// is not well-formed XML, holds too few games or lacks an address leaves its panel without
// pictures (one trace line says why); picture addresses must be fetchable (https, or http on
// loopback for development); links open only when the URL check allows them. A picture that
// fails ends the carousel's chain; pictures already placed keep working. Until the first
// picture has arrived the carousel shows its "empty_note" ("No more games right now").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/Clip.h"
#include "engine/display/BitmapData.h"
#include "engine/time/Scope.h"
#include "shell/CrossPromotionService.h"

namespace pv {

class Mobile : public CrossPromotionService {
public:
    static constexpr int TotalGames = 11;
    static constexpr int GameNumber = 0;
    static constexpr int Slots = 13;  // imagesArray and linksArray entries
    static constexpr double RowPage1 = -265;
    static constexpr double RowPage2 = -1692;
    static constexpr double PageTurnSeconds = 0.5;
    static constexpr double ArrowsDelay = 0.5;

    // The one service, created on the first call with the given root clip. It ends with that
    // root clip (a new app instance gets a new service).
    static Mobile& getInstance(Clip& root);
    // The service if it exists.
    static Mobile* instance();

    // Direct creation: allowed once; a second one while the service exists throws
    // std::logic_error("Singleton... use getInstance()").
    explicit Mobile(Clip& root);
    ~Mobile() override;
    Mobile(const Mobile&) = delete;
    Mobile& operator=(const Mobile&) = delete;

    void init();
    void showRate();
    void showAd();

    // Handlers.
    void readFeed1(const std::string& text);
    void readFeed2(const std::string& text);
    void loadImage(int n);
    void carouselClick(Event& ev);
    void pageTurnLeft();
    void pageTurnRight();
    void closeCarousel();
    void closeSingle();

    // Settings-derived addresses.
    std::string feed1Url, feed2Url, rateUrl;
    bool noFeeds_ = false;  // no feed base address: nothing is fetched

    // State.
    std::weak_ptr<Clip> rootMc;
    std::shared_ptr<Clip> adMc, adMc2;
    std::unique_ptr<pugi::xml_document> adXml, adXml2;
    std::string adLink;
    std::vector<std::string> imagesArray, linksArray;
    int currentImage = 0;
    bool tweenEnded = true;

private:
    static std::unique_ptr<Mobile>& slot();
    void trace(const std::string& line);
    void hideBanner();
    void open(const std::string& url);
    // Parses a feed into `into` and returns its games; none (and one trace line) when the text
    // is not well-formed XML or holds fewer than `needed` games.
    std::vector<pugi::xml_node> readGames(const std::string& text, const std::string& feed, int needed,
                                          std::unique_ptr<pugi::xml_document>& into);
    // Slides the carousel row from one page's x to the other's, unless a turn is running or
    // the row is not exactly at `from`; the dots show the page turned to.
    void turnPage(double from, double to, int dotsFrame);
    void placePicture(Container& into, const BitmapDataPtr& picture);
    // A click on the panel's child `button` (if the art has it) calls the handler.
    void onClick(Container& panel, const char* button, void (Mobile::*handler)());
    void fetchText(const std::string& url, const char* what, void (Mobile::*read)(const std::string&));
    std::shared_ptr<Container> row();
    // The carousel's row, arrows and dots once a picture is in; its "empty_note" before.
    void showCarouselState();

    Runtime* rt_ = nullptr;
    Scope scope_;
    Subscription rateSub_, laterSub_;
};

}  // namespace pv
