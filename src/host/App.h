// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The app as main() runs it: options, the Runtime and its services, the art library, the
// game classes, the document "Root", the chosen host, and the stores written on the way out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Options.h"

namespace pv {

class ArtLibrary;

class Runtime;

// Exit statuses: 0 normal end (or the app's own quit status), 1 a failed run (art that does
// not load, a failed expectation, a store not written), 2 a bad command line, configuration
// or script.
// builtArtDir: where the build generated the art (tried when --art-dir is not given).
int runApp(const std::vector<std::string>& args, const std::string& builtArtDir = "");

// Builds a Runtime with the services of the chosen host, loads the art and registers the
// game classes; nullptr with the message and exit status when something is wrong.
struct AppBuild {
    std::unique_ptr<Runtime> runtime;
    std::string error;
    int exitCode = 0;
};
// loadedArt: the art of the same directory, already loaded and checked by an earlier build,
// copied instead of read again (a soak restarts the app hundreds of times).
AppBuild buildApp(const Options& opts, const std::string& builtArtDir = "", const ArtLibrary* loadedArt = nullptr);

}  // namespace pv
