// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Opening addresses outside the app (system browser, app store). Addresses may come from a
// downloaded feed, so every address is checked first: only https, http and market, with no
// spaces or control characters. A refused address gives a trace line and opens nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pv {

class Trace;

// https:, http: and market: addresses (scheme case-insensitive) with something after the
// scheme, and no spaces or control characters anywhere.
bool isAllowedUrl(const std::string& url);

// The address with control characters escaped (\xNN) and cut past 300 bytes, for trace lines.
std::string printableUrl(const std::string& url);

// The web page of a store link "market://details?id=X" (scheme case-insensitive, X a store
// identifier): `webTemplate` with every "{id}" replaced by X. None for any other address.
std::optional<std::string> marketWebAddress(const std::string& url, const std::string& webTemplate);

class UrlOpener {
public:
    explicit UrlOpener(Trace& trace) : trace_(trace) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Checks the address and opens it. False when refused (trace "open URL refused: ...")
    // or when the system could not open it (trace "open URL failed: ..." with the reason).
    bool open(const std::string& url);

protected:
    // Opens an address that passed the check.
    virtual bool openChecked(const std::string& url) = 0;
    Trace& trace_;
};

// The headless and test form: records each address and traces "open URL: <url>".
class RecordingUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

protected:
    bool openChecked(const std::string& url) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace pv
