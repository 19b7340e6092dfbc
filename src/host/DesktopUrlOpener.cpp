// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/DesktopUrlOpener.h"

#include <cerrno>
#include <cstring>

#include <strings.h>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/platform/Services.h"

extern char** environ;

namespace pv {

DesktopUrlOpener::DesktopUrlOpener(Trace& trace, std::string marketWebTemplate, std::string program)
    : UrlOpener(trace), marketWebTemplate_(std::move(marketWebTemplate)), program_(std::move(program)) {}

void DesktopUrlOpener::installPump(Runtime& rt) {
    // The service is looked up at each pump instead of being captured, so replacing it leaves no
    // stale pointer here; another kind of opener fails the cast and is skipped.
    rt.addPump([&rt] {
        if (auto* desktop = dynamic_cast<DesktopUrlOpener*>(rt.services().urls.get())) desktop->collectFinished();
    });
}

bool DesktopUrlOpener::openChecked(const std::string& url) {
    std::string target = url;
    // URL schemes ignore case, so "MARKET:" takes this branch too.
    if (strncasecmp(url.c_str(), "market:", 7) == 0) {
        auto web = marketWebAddress(url, marketWebTemplate_);
        if (!web) {
            trace_.line("open URL failed: " + url + ": a desktop opens only store links of the form "
                        "market://details?id=<store identifier>");
            return false;
        }
        // The page comes from the publisher's template, so it passes the same check.
        if (!isAllowedUrl(*web)) {
            trace_.line("open URL refused: " + printableUrl(*web));
            return false;
        }
        target = *web;
    }
    // Started directly: the address is one argument, never read by a shell.
    std::vector<char*> argv{program_.data(), target.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, and searches PATH for a name
    // without a slash.
    int err = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        trace_.line("open URL failed: " + target + ": cannot start " + program_ + ": " + std::strerror(err));
        return false;
    }
    // The pid stays listed until waitpid has collected it; an uncollected child would remain as a
    // zombie.
    running_.push_back({pid, target});
    trace_.line("open URL: asked the desktop to open " + target);
    return true;
}

void DesktopUrlOpener::collectFinished() {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        pid_t done = waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        // This happens when the child was already collected elsewhere (ECHILD); the entry is then
        // dropped like a finished one.
        if (done < 0) {
            trace_.line("open URL: no word from " + program_ + " about " + it->url + ": " + std::strerror(errno));
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            trace_.line("open URL: the desktop opened " + it->url);
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            // A spawn implementation may report a failed exec through the child's exit status 127
            // instead of an error from posix_spawnp.
            trace_.line("open URL failed: " + it->url + ": " + program_ + " could not be run");
        } else if (WIFEXITED(status)) {
            trace_.line("open URL failed: " + it->url + ": " + program_ + " exited with status " +
                        std::to_string(WEXITSTATUS(status)));
        } else {
            trace_.line("open URL failed: " + it->url + ": " + program_ + " ended by signal " +
                        std::to_string(WTERMSIG(status)));
        }
        it = running_.erase(it);
    }
}

}  // namespace pv
