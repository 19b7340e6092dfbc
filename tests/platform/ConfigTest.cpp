// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The publisher's configuration: defaults, overrides and the errors of bad files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/platform/Config.h"
#include "support/TempDir.h"

namespace pv {
namespace {

TEST(Config, DefaultsAreUsableAndAFileOverridesThem) {
    Config d;
    // The family edition: no feed address and adverts off.
    EXPECT_EQ(d.feedBaseUrl, "");
    EXPECT_EQ(d.appStoreId, "com.posyvale.games");
    EXPECT_EQ(d.siblingStoreId, "com.posyvale.sibling");
    EXPECT_FALSE(d.adMobBanner.empty());
    EXPECT_FALSE(d.adMobInterstitial.empty());
    EXPECT_FALSE(d.adMobReward.empty());
    EXPECT_EQ(d.adsMode, AdsMode::Off);
    EXPECT_EQ(d.trackingMode, TrackingMode::Absent);
    EXPECT_EQ(d.marketWebTemplate, "https://play.google.com/store/apps/details?id={id}");
    EXPECT_TRUE(d.parentalGate);
    EXPECT_FALSE(d.exitBehindGate);

    test::TempDir dir;
    auto file = dir.path() / "posyvale.json";
    std::ofstream(file) << R"({"feedBaseUrl": "http://127.0.0.1:8123/promo/", "appStoreId": "com.maker.app",
                               "adMobReward": "", "adsMode": "consent", "trackingMode": "denied",
                               "marketWebTemplate": "https://apps.example/{id}", "parentalGate": false,
                               "exitBehindGate": true})";
    ConfigResult r = loadConfig(file);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.config->feedBaseUrl, "http://127.0.0.1:8123/promo/");
    EXPECT_EQ(r.config->appStoreId, "com.maker.app");
    EXPECT_EQ(r.config->adMobReward, "");
    EXPECT_EQ(r.config->adsMode, AdsMode::Consent);
    EXPECT_EQ(r.config->trackingMode, TrackingMode::Denied);
    EXPECT_EQ(r.config->marketWebTemplate, "https://apps.example/{id}");
    EXPECT_FALSE(r.config->parentalGate);
    EXPECT_TRUE(r.config->exitBehindGate);
    EXPECT_EQ(r.config->siblingStoreId, d.siblingStoreId);  // untouched keys keep their defaults
}

TEST(Config, InvalidFilesFailWithAMessageNamingTheFileAndKey) {
    struct Case {
        const char* json;
        const char* expectedInMessage;
    };
    const Case cases[] = {
        {R"({"feedBase": "https://x.example/"})", "unknown key \"feedBase\""},
        {R"({"adMobBanner": 5})", "key \"adMobBanner\": must be a string"},
        {R"({"adMobBanner": "ca app"})", "key \"adMobBanner\""},
        {R"({"feedBaseUrl": "http://promo.example/"})", "key \"feedBaseUrl\""},
        {R"({"feedBaseUrl": "ftp://promo.example/"})", "key \"feedBaseUrl\""},
        {R"({"feedBaseUrl": "https://promo.example/feeds"})", "key \"feedBaseUrl\""},
        {R"({"feedBaseUrl": "https://promo.example/?a=/"})", "key \"feedBaseUrl\""},
        {R"({"appStoreId": "com.maker.app&x=1"})", "key \"appStoreId\""},
        {R"({"siblingStoreId": "com..maker"})", "key \"siblingStoreId\""},
        {R"({"siblingStoreId": ""})", "key \"siblingStoreId\""},
        {R"({"adsMode": "sometimes"})", "key \"adsMode\": unknown mode \"sometimes\""},
        {R"({"trackingMode": "authorized"})", "key \"trackingMode\": unknown mode"},
        {R"({"trackingMode": true})", "key \"trackingMode\": must be a string"},
        {R"({"parentalGate": "no"})", "key \"parentalGate\": must be true or false"},
        {R"({"exitBehindGate": 1})", "key \"exitBehindGate\": must be true or false"},
        {R"({"marketWebTemplate": "https://apps.example/details"})", "key \"marketWebTemplate\""},
        {R"({"marketWebTemplate": "market://details?id={id}"})", "key \"marketWebTemplate\""},
        {R"({"marketWebTemplate": "file:///tmp/{id}"})", "key \"marketWebTemplate\""},
        {R"(["not", "an", "object"])", "must hold a JSON object"},
        {R"({"adsMode": "none",)", "not valid JSON"},
        {"", "not valid JSON"},
        {R"({"adsMode": 1e999})", "not valid JSON (a number out of range)"},
        // A key given twice says two things: refused, whichever value is good.
        {R"({"adsMode": "none", "feedBaseUrl": "https://x.example/", "adsMode": "fail"})",
         "key \"adsMode\" is given twice"},
        {R"({"parentalGate": true, "parentalGate": true})", "key \"parentalGate\" is given twice"},
    };
    for (const auto& c : cases) {
        ConfigResult r = parseConfig(c.json, "my.json");
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.error.rfind("config my.json: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expectedInMessage), std::string::npos) << c.json << " -> " << r.error;
    }
    // Where the JSON breaks, as a line and a column.
    ConfigResult broken = parseConfig("{\n  \"adsMode\": \"none\"\n  \"x\": 1}", "my.json");
    EXPECT_NE(broken.error.find("not valid JSON (at line 3, column 5)"), std::string::npos) << broken.error;
    ConfigResult missing = loadConfig("/nonexistent/posyvale.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("/nonexistent/posyvale.json"), std::string::npos) << missing.error;
}

TEST(Config, AValueIsShownCutAndEscapedInTheMessage) {
    // The \\n reaches the parser as a JSON escape and decodes to one byte, so the value is
    // 5,000,001 bytes long. The text is larger than a file may be, so it goes straight to
    // parseConfig, which has no such limit.
    std::string big = "{\"appStoreId\": \"" + std::string(5'000'000, 'a') + "\\n\"}";
    ConfigResult r = parseConfig(big, "my.json");
    ASSERT_FALSE(r.ok());
    // The message must stay short however long the value is; it shows the start of the value and
    // its full length.
    EXPECT_LT(r.error.size(), 300u) << r.error.substr(0, 300);
    EXPECT_NE(r.error.find("...\" (5000001 bytes)"), std::string::npos) << r.error;
    // The escape character and the line break are real control characters once decoded. The
    // message has to spell them out, or printing it could colour a terminal or split a log line.
    ConfigResult escaped = parseConfig(R"({"adsMode": "a\u001b[31m\nb"})", "my.json");
    EXPECT_NE(escaped.error.find(R"(unknown mode "a\x1b[31m\nb")"), std::string::npos) << escaped.error;
}

TEST(Config, OnlyARegularFileOfBoundedSizeIsRead) {
    test::TempDir dir;
    auto fifo = dir.path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto big = dir.path() / "big.json";
    std::ofstream(big) << std::string(MaxConfigBytes + 1, ' ');
    struct Case {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {{fifo, "a FIFO, not a regular file"},
                 {"/dev/zero", "a device, not a regular file"},
                 {dir.path(), "a directory, not a regular file"},
                 {big, "larger than 1 MiB"}};
    for (const Case& c : cases) {
        ConfigResult r = loadConfig(c.file);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, "config " + c.file.string() + ": cannot be read (" + c.reason + ")");
    }
}

TEST(Config, ModeNamesRoundTrip) {
    for (AdsMode m : {AdsMode::Off, AdsMode::None, AdsMode::NoAdmob, AdsMode::Available, AdsMode::Fail, AdsMode::Consent})
        EXPECT_EQ(parseAdsMode(adsModeName(m)), m);
    for (TrackingMode m : {TrackingMode::Absent, TrackingMode::Authorised, TrackingMode::Denied})
        EXPECT_EQ(parseTrackingMode(trackingModeName(m)), m);
    EXPECT_EQ(parseAdsMode("no-admob"), AdsMode::NoAdmob);
    EXPECT_EQ(parseAdsMode("Available"), std::nullopt);
}

}  // namespace
}  // namespace pv
