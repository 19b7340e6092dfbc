// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/Config.h"

#include "engine/base/Messages.h"

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/BoundedFile.h"
#include "engine/base/MessageText.h"
#include "engine/platform/Http.h"
#include "engine/platform/UrlOpener.h"

namespace pv {

namespace {

// One row ties a mode's text to its enum value. Parsing, naming and the list in error messages use
// the same rows, so an enumerator without a row could not be configured and would be named "?".
struct ModeName {
    const char* name;
    int value;
};

constexpr ModeName AdsModes[] = {
    {"off", static_cast<int>(AdsMode::Off)},
    {"none", static_cast<int>(AdsMode::None)},
    {"no-admob", static_cast<int>(AdsMode::NoAdmob)},
    {"available", static_cast<int>(AdsMode::Available)},
    {"fail", static_cast<int>(AdsMode::Fail)},
    {"consent", static_cast<int>(AdsMode::Consent)},
};

constexpr ModeName TrackingModes[] = {
    {"absent", static_cast<int>(TrackingMode::Absent)},
    {"authorised", static_cast<int>(TrackingMode::Authorised)},
    {"denied", static_cast<int>(TrackingMode::Denied)},
};

// The match is exact and case-sensitive: "fail" is found, "Fail" is not.
template <std::size_t N>
std::optional<int> findMode(const ModeName (&table)[N], std::string_view text) {
    for (const auto& m : table)
        if (text == m.name) return m.value;
    return std::nullopt;
}

template <std::size_t N>
const char* modeName(const ModeName (&table)[N], int value) {
    for (const auto& m : table)
        if (m.value == value) return m.name;
    return "?";
}

template <std::size_t N>
std::string modeList(const ModeName (&table)[N]) {
    std::string out;
    // The separator goes before each name but the first, so the tracking table gives "absent",
    // "authorised", "denied", with the quotes included.
    for (const auto& m : table) out += std::string(out.empty() ? "" : ", ") + '"' + m.name + '"';
    return out;
}

// One key of the config file: checks the value and stores it, or returns what is wrong.
using KeyReader = std::function<std::string(const nlohmann::json&, Config&)>;

// The member pointer lets one reader serve every string setting. An empty return means the value
// was stored; otherwise the text completes a sentence that parseConfig begins with the key, and
// the field keeps its former value.
KeyReader stringKey(std::string Config::*field, bool (*valid)(std::string_view), const char* rule) {
    return [field, valid, rule](const nlohmann::json& v, Config& c) -> std::string {
        if (!v.is_string()) return "must be a string";
        const auto& s = v.get_ref<const std::string&>();
        if (!valid(s)) return std::string("must be ") + rule + ", not " + shownText(s);
        c.*field = s;
        return {};
    };
}

KeyReader boolKey(bool Config::*field) {
    return [field](const nlohmann::json& v, Config& c) -> std::string {
        if (!v.is_boolean()) return "must be true or false";
        c.*field = v.get<bool>();
        return {};
    };
}

// The reader keeps a reference to the table, not a copy, so the table must outlive it; the mode
// tables here are namespace constants and do.
template <typename Mode, std::size_t N>
KeyReader modeKey(Mode Config::*field, const ModeName (&table)[N]) {
    return [field, &table](const nlohmann::json& v, Config& c) -> std::string {
        if (!v.is_string()) return "must be a string";
        const auto& s = v.get_ref<const std::string&>();
        auto m = findMode(table, s);
        if (!m) return "unknown mode " + shownText(s) + " (one of " + modeList(table) + ")";
        c.*field = static_cast<Mode>(*m);
        return {};
    };
}

const std::map<std::string, KeyReader>& keyReaders() {
    static const std::map<std::string, KeyReader> readers = {
        {"adMobBanner", stringKey(&Config::adMobBanner, isValidAdUnitId, "an ad-unit identifier")},
        {"adMobInterstitial", stringKey(&Config::adMobInterstitial, isValidAdUnitId, "an ad-unit identifier")},
        {"adMobReward", stringKey(&Config::adMobReward, isValidAdUnitId, "an ad-unit identifier")},
        {"feedBaseUrl", stringKey(&Config::feedBaseUrl, isValidFeedBase,
                                  "an https address ending with \"/\" (http only on loopback)")},
        {"appStoreId", stringKey(&Config::appStoreId, isValidStoreId, "a store identifier like \"com.maker.app\"")},
        {"siblingStoreId",
         stringKey(&Config::siblingStoreId, isValidStoreId, "a store identifier like \"com.maker.app\"")},
        {"adsMode", modeKey(&Config::adsMode, AdsModes)},
        {"trackingMode", modeKey(&Config::trackingMode, TrackingModes)},
        {"marketWebTemplate", stringKey(&Config::marketWebTemplate, isValidMarketWebTemplate,
                                        "an https or http address holding \"{id}\"")},
        {"parentalGate", boolKey(&Config::parentalGate)},
        {"exitBehindGate", boolKey(&Config::exitBehindGate)},
        {"language", stringKey(&Config::language, isShippedLanguage, "a language: en de fr es it pt_BR nl pl")},
    };
    return readers;
}

}  // namespace

std::optional<AdsMode> parseAdsMode(std::string_view text) {
    auto m = findMode(AdsModes, text);
    if (!m) return std::nullopt;
    return static_cast<AdsMode>(*m);
}

const char* adsModeName(AdsMode mode) { return modeName(AdsModes, static_cast<int>(mode)); }

std::optional<TrackingMode> parseTrackingMode(std::string_view text) {
    auto m = findMode(TrackingModes, text);
    if (!m) return std::nullopt;
    return static_cast<TrackingMode>(*m);
}

const char* trackingModeName(TrackingMode mode) { return modeName(TrackingModes, static_cast<int>(mode)); }

bool isShippedLanguage(std::string_view code) { return !Messages::shippedLanguage(std::string(code)).empty(); }

bool isValidStoreId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    // True while the current part has no character yet. It refuses ".a" at its first dot and
    // "a..b" at its second, while "a." passes the loop and fails at the final return.
    bool partEmpty = true;
    for (char c : id) {
        if (c == '.') {
            if (partEmpty) return false;
            partEmpty = true;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return !partEmpty;
}

bool isValidMarketWebTemplate(std::string_view url) {
    std::string text(url);
    if (text.find("{id}") == std::string::npos || !isAllowedUrl(text)) return false;
    // The scheme is compared in lower case, so "HTTPS" passes too; whatever other schemes
    // isAllowedUrl may accept, only https and http get through here.
    std::string scheme = text.substr(0, text.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https" || scheme == "http";
}

// An empty identifier passes because the loop has nothing to refuse. Bytes from 0x80 up fail
// whether char is signed (they are negative, so below 0x20) or unsigned (they are above 0x7F).
bool isValidAdUnitId(std::string_view id) {
    if (id.size() > 255) return false;
    for (char c : id)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

bool isValidFeedBase(std::string_view url) {
    if (url.empty() || url.back() != '/') return false;
    // The feed's file name is appended to this base. An address ending in "?x=/" has the final
    // slash, yet the name would land in its query instead of its path.
    if (url.find_first_of("?#") != std::string_view::npos) return false;
    return isAllowedFetchUrl(std::string(url));
}

ConfigResult parseConfig(std::string_view jsonText, const std::string& source) {
    ConfigResult result;
    auto fail = [&](const std::string& what) {
        result.error = "config " + source + ": " + what;
        return result;
    };
    nlohmann::json doc;
    // The parser keeps the last of a key given twice; a config that says two things is
    // refused instead, naming the key. One set of keys per object being read.
    std::vector<std::set<std::string>> keysSeen;
    std::optional<std::string> twice;
    auto noteKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) keysSeen.emplace_back();
        else if (event == Event::object_end && !keysSeen.empty()) keysSeen.pop_back();
        else if (event == Event::key && !keysSeen.empty() && !keysSeen.back().insert(parsed.get<std::string>()).second &&
                 !twice)
            twice = parsed.get<std::string>();
        return true;
    };
    try {
        doc = nlohmann::json::parse(jsonText.begin(), jsonText.end(), noteKeys);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the byte it stopped at from 1.
        return fail("not valid JSON (at " + lineColumn(jsonText, e.byte > 0 ? e.byte - 1 : 0) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        // What the parser throws for a number beyond a double's range ("1e999").
        return fail("not valid JSON (a number out of range)");
    }
    if (twice) return fail("key " + shownText(*twice) + " is given twice");
    if (!doc.is_object()) return fail("must hold a JSON object of settings");
    Config config;
    const auto& readers = keyReaders();
    for (const auto& [key, value] : doc.items()) {
        auto reader = readers.find(key);
        if (reader == readers.end()) return fail("unknown key " + shownText(key));
        std::string problem = reader->second(value, config);
        if (!problem.empty()) return fail("key \"" + key + "\": " + problem);
    }
    result.config = config;
    return result;
}

ConfigResult loadConfig(const std::filesystem::path& file) {
    BoundedRead read = readBoundedFile(file, MaxConfigBytes);
    if (!read.ok) {
        ConfigResult result;
        result.error = "config " + file.string() + ": cannot be read (" + read.error + ")";
        return result;
    }
    return parseConfig(read.bytes, file.string());
}

}  // namespace pv
