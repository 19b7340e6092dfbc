// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/UrlOpener.h"

#include <cctype>
#include <cstdio>

#include "engine/base/Trace.h"
#include "engine/platform/Config.h"

namespace pv {

namespace {

bool isControlOrSpace(unsigned char c) { return c <= 0x20 || c == 0x7F; }

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool isAllowedUrl(const std::string& url) {
    for (unsigned char c : url)
        if (isControlOrSpace(c)) return false;
    auto colon = url.find(':');
    // Without a colon, as in empty text, there is no scheme; "https:" has its colon at 5 and size
    // 6, so 5 + 1 >= 6 refuses it.
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme = lowerAscii(url.substr(0, colon));
    return scheme == "https" || scheme == "http" || scheme == "market";
}

std::string printableUrl(const std::string& url) {
    // A message stays readable however long the address that came from outside.
    constexpr std::size_t MaxShown = 300;
    std::string out;
    for (unsigned char c : url.substr(0, MaxShown)) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > MaxShown) out += "... (" + std::to_string(url.size()) + " bytes)";
    return out;
}

std::optional<std::string> marketWebAddress(const std::string& url, const std::string& webTemplate) {
    static const std::string prefix = "market://details?id=";
    // Needing more than the prefix rules out an empty id.
    if (url.size() <= prefix.size() || lowerAscii(url.substr(0, prefix.size())) != prefix) return std::nullopt;
    const std::string id = url.substr(prefix.size());
    if (!isValidStoreId(id)) return std::nullopt;
    std::string out = webTemplate;
    // The search resumes after the inserted id, so the inserted text is never scanned again and
    // the loop ends.
    for (auto at = out.find("{id}"); at != std::string::npos; at = out.find("{id}", at + id.size()))
        out.replace(at, 4, id);
    return out;
}

bool UrlOpener::open(const std::string& url) {
    if (!isAllowedUrl(url)) {
        trace_.line("open URL refused: " + printableUrl(url));
        return false;
    }
    return openChecked(url);
}

bool RecordingUrlOpener::openChecked(const std::string& url) {
    opened_.push_back(url);
    trace_.line("open URL: " + url);
    return true;
}

}  // namespace pv
