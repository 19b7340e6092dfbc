// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The command line of posyvale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Config.h"
#include "host/HeadlessHost.h"

namespace pv {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool trace = false;
    bool help = false;
    bool exitBehindGate = false;  // set: the config's exitBehindGate is on
    bool version = false;
    std::uint64_t seed = 1;
    std::optional<std::uint64_t> frames;  // window: close after this many frames
    std::string scriptFile;
    std::string dumpTree;
    std::vector<std::pair<std::uint64_t, std::string>> screenshots;
    std::string dataDir;   // "" = the default data directory
    std::string configFile;
    std::optional<AdsMode> ads;  // unset: the config's mode
    std::string artDir;    // "" = the build's art directory, then <exe dir>/art
    std::string language;  // "" = the config's, else the desktop's

    HeadlessOptions headlessOptions() const;
};

struct OptionsResult {
    Options options;
    std::string error;  // "" when the command line is good
    bool ok() const { return error.empty(); }
};

OptionsResult parseOptions(const std::vector<std::string>& args);
std::string usageText();
// The program's version (the build's project version, "0.3.0").
std::string versionText();

}  // namespace pv
