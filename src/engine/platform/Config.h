// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The publisher's settings: ad-unit identifiers, the promotion feed base address, the store
// identifiers of this app and its sibling, and the modes of the simulated advertising and
// tracking services. Built-in defaults, overridden by a JSON config file (--config FILE).
// The defaults are the family edition: adverts off and no feed address, so a plain start
// shows no advert, locks nothing and makes no network request. A publisher's file turns
// them on:
//
//   { "adMobBanner": "...", "adMobInterstitial": "...", "adMobReward": "...",
//     "feedBaseUrl": "https://promo.posyvale.example/",
//     "appStoreId": "com.posyvale.games", "siblingStoreId": "com.posyvale.sibling",
//     "adsMode": "available", "trackingMode": "absent",
//     "marketWebTemplate": "https://play.google.com/store/apps/details?id={id}",
//     "parentalGate": true, "exitBehindGate": false }
//
// Every key is optional; an unknown key, a value of the wrong type or an invalid value is an
// error naming the file and the key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pv {

// How the simulated advertising network behaves.
enum class AdsMode {
    Off,        // "off": the family edition, no adverts at all and nothing locked behind one
    None,       // "none": no advertising service on the device
    NoAdmob,    // "no-admob": the service exists but has no ad network
    Available,  // "available": initialises, loads and shows
    Fail,       // "fail": every load fails
    Consent,    // "consent": a consent form is required first
};

// How the simulated tracking-authorisation service answers.
enum class TrackingMode {
    Absent,      // "absent": no such service
    Authorised,  // "authorised"
    Denied,      // "denied"
};

std::optional<AdsMode> parseAdsMode(std::string_view text);
const char* adsModeName(AdsMode mode);
std::optional<TrackingMode> parseTrackingMode(std::string_view text);
const char* trackingModeName(TrackingMode mode);

struct Config {
    // The advertising network's public test units.
    std::string adMobBanner = "ca-app-pub-3940256099942544/6300978111";
    std::string adMobInterstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string adMobReward = "ca-app-pub-3940256099942544/5224354917";
    // Feed addresses are this followed by the feed's file name; it ends with "/". Empty: no
    // feeds (the promotion stays in its offline state and nothing is fetched).
    std::string feedBaseUrl;
    std::string appStoreId = "com.posyvale.games";
    std::string siblingStoreId = "com.posyvale.sibling";
    AdsMode adsMode = AdsMode::Off;
    TrackingMode trackingMode = TrackingMode::Absent;
    // Where a desktop opens a store link "market://details?id=X": this web page with "{id}"
    // replaced by X.
    std::string marketWebTemplate = "https://play.google.com/store/apps/details?id={id}";
    // Links open only after a grown-up passes the gate.
    bool parentalGate = true;
    // The settings' Exit and the window's full-screen toggle wait behind the gate too (a
    // child playing alone on a shared computer stays in the game).
    bool exitBehindGate = false;
    // The language of texts and voices ("de", "pt_BR", ...); "" follows the desktop's locale.
    std::string language;
};

// A language the program ships, by code or locale name ("de", "pt_BR", "fr_FR.UTF-8").
bool isShippedLanguage(std::string_view id);

// A store identifier: dot-separated parts of letters, digits and '_' ("com.posyvale.games").
bool isValidStoreId(std::string_view id);
// An ad-unit identifier: empty, or printable ASCII without spaces.
bool isValidAdUnitId(std::string_view id);
// A feed base: an address the HTTP service may fetch (https; http only on loopback) that
// ends with "/" and has no query or fragment.
bool isValidFeedBase(std::string_view url);

// A web page template for store links: an https or http address holding "{id}".
bool isValidMarketWebTemplate(std::string_view url);

struct ConfigResult {
    std::optional<Config> config;  // set on success
    std::string error;             // otherwise: "config FILE: key "k": what is wrong"

    bool ok() const { return config.has_value(); }
};

// The defaults overridden by the JSON text; `source` names it in error messages.
ConfigResult parseConfig(std::string_view jsonText, const std::string& source);
// A config file is a few hundred bytes; one past this is refused unread.
constexpr std::uintmax_t MaxConfigBytes = 1 << 20;

// The defaults overridden by the file: a regular file of at most MaxConfigBytes.
ConfigResult loadConfig(const std::filesystem::path& file);

}  // namespace pv
