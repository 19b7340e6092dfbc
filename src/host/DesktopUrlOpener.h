// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DesktopUrlOpener: opens checked addresses with the desktop's opener program (xdg-open),
// started directly with the address as its one argument (no shell). A store link
// "market://details?id=X", which a desktop has no handler for, opens as its web page
// (the configuration's "marketWebTemplate"). The opener's exit is collected by the runtime's
// pump, and its outcome traced honestly: "open URL: asked the desktop to open X" at once,
// then "open URL: the desktop opened X" or "open URL failed: X: ..." when it is known.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/UrlOpener.h"

namespace pv {

class Runtime;

class DesktopUrlOpener : public UrlOpener {
public:
    static constexpr const char* DefaultProgram = "xdg-open";

    DesktopUrlOpener(Trace& trace, std::string marketWebTemplate, std::string program = DefaultProgram);
    // Collects the exit of every opener started, on the runtime's main thread.
    static void installPump(Runtime& rt);

    // Traces the outcome of every opener that has ended since the last call.
    void collectFinished();
    // Openers started whose outcome is not known yet.
    std::size_t pending() const { return running_.size(); }

protected:
    bool openChecked(const std::string& url) override;

private:
    struct Running {
        pid_t pid;
        std::string url;
    };
    std::string marketWebTemplate_;
    std::string program_;
    std::vector<Running> running_;
};

}  // namespace pv
