// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>

#include "engine/Runtime.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ArtLoader.h"
#include "engine/base/BoundedFile.h"
#include "engine/base/Messages.h"
#include "engine/base/MessageText.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Config.h"
#include "engine/platform/Http.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "host/AdSimulator.h"
#include "host/DesktopUrlOpener.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessSound.h"
#include "host/Registration.h"
#include "host/SdlMixerSound.h"
#include "host/WindowHost.h"

namespace pv {

namespace {

namespace fs = std::filesystem;

fs::path exeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

#ifndef POSY_INSTALLED_DATA_DIR
#define POSY_INSTALLED_DATA_DIR "../share/posyvale"
#endif

// Whether `path` is `dir` or lies below it (both made absolute, without resolving links).
bool isWithin(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    fs::path d = fs::weakly_canonical(dir, ec);
    if (ec || d.empty()) return false;
    auto [dEnd, pAt] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
    return dEnd == d.end();
}

struct ArtPlace {
    std::string dir;
    bool installed = false;  // the data folder beside an installed program
};

// The art to load: --art-dir; for a program inside its build tree, the art that build made;
// otherwise the data folder installed beside the program (<exe dir>/../share/posyvale). An
// installed program never reads the build path compiled into it.
ArtPlace resolveArtDir(const Options& opts, const std::string& builtArtDir) {
    if (!opts.artDir.empty()) return {opts.artDir, false};
    fs::path exe = exeDir();
    if (!builtArtDir.empty() && !exe.empty() && isWithin(exe, fs::path(builtArtDir).parent_path()))
        return {builtArtDir, false};
    return {(exe / POSY_INSTALLED_DATA_DIR).lexically_normal().string(), true};
}

// The game starts from its root class on "Root". Art that names game classes but a different
// one, or none, on "Root" would start with no game and look like a good run. (Art with no
// classes at all is plain art, run as it is: the driver's own tests use such.)
std::string wrongRootClass(const ArtLibrary& art) {
    const SymbolDef* root = art.find("Root");
    if (!root || root->className == RootClass) return {};
    bool gameArt = std::any_of(art.symbols().begin(), art.symbols().end(),
                               [](const auto& s) { return !s.second.className.empty(); });
    if (!gameArt) return {};
    std::string has = root->className.empty() ? "names no class" : "names the class \"" + root->className + "\"";
    return "the document symbol \"Root\" " + has + ", but the app starts from \"" + RootClass + "\"";
}

// The list of the library's files that the art build writes beside them.
constexpr const char* ArtManifest = "manifest.txt";
constexpr std::uintmax_t MaxManifestBytes = 1 << 20;

// The first file the art build made that is not there or cannot be read now ("" when all
// are): a file deleted or damaged after the build stops the start at once with its name,
// instead of a screen, a sound or the grown-ups' gate failing mid-game.
std::string missingArtFile(const fs::path& artDir) {
    BoundedRead manifest = readBoundedFile(artDir / ArtManifest, MaxManifestBytes);
    if (!manifest.ok) return manifest.fault == BoundedRead::Fault::Missing ? "" : std::string(ArtManifest) + ": " + manifest.error;
    std::istringstream lines(manifest.bytes);
    for (std::string name; std::getline(lines, name);) {
        if (name.empty()) continue;
        const fs::path file(name);
        // Only names inside the art directory are looked at.
        if (file.is_absolute() || std::find(file.begin(), file.end(), "..") != file.end())
            return std::string(ArtManifest) + ": " + cutText(name) + " is no file of the art directory";
        const fs::path path = artDir / file;
        if (std::string kind = notARegularFile(path); !kind.empty()) return cutText(name) + " is " + kind;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return cutText(name) + (errno == ENOENT ? " is missing" : " cannot be read (" + std::string(std::strerror(errno)) + ")");
        ::close(fd);
    }
    return {};
}

// What the code of the app looks up in its art and the art lacks (art that starts the game
// from its root class only): the first fault, and how many more there are.
std::string missingArtNeeds(const ArtLibrary& art) {
    const SymbolDef* root = art.find("Root");
    if (!root || root->className != RootClass) return {};
    ArtContract contract;
    declareGameArtContracts(contract);
    std::vector<std::string> missing = contract.check(art);
    if (missing.empty()) return {};
    std::string more = missing.size() > 1 ? " (and " + std::to_string(missing.size() - 1) + " more)" : "";
    return missing.front() + more;
}

// Loads the art of the directory into the runtime and checks it: every file the build made
// is there, it loads, starts from the game's root class and holds what the code looks up.
// The first fault as one message ("" when none); for an installed game, one a family can
// act on, naming the folder the program looked in.
std::string loadCheckedArt(const std::string& artDir, Runtime& rt, bool installed) {
    auto fault = [&](const std::string& what) {
        return installed ? "the game's data folder " + artDir + " is damaged (reinstall the game): " + what
                         : "the art in " + artDir + ": " + what;
    };
    if (std::string missing = missingArtFile(artDir); !missing.empty()) return fault(missing);
    ArtLoadResult art = loadArtDirectory(artDir, rt.art(), rt.classes().names());
    if (!art.ok) {
        if (!installed) return art.error;
        std::error_code ec;
        return fs::is_directory(artDir, ec) ? fault(art.error)
                                            : "the game's data folder " + artDir + " is missing (reinstall the game)";
    }
    if (std::string wrong = wrongRootClass(rt.art()); !wrong.empty()) return "the art in " + artDir + ": " + wrong;
    if (std::string missing = missingArtNeeds(rt.art()); !missing.empty())
        return fault("it lacks what the app needs: " + missing);
    return {};
}

}  // namespace

AppBuild buildApp(const Options& opts, const std::string& builtArtDir, const ArtLibrary* loadedArt) {
    AppBuild b;
    Config config;
    if (!opts.configFile.empty()) {
        ConfigResult loaded = loadConfig(opts.configFile);
        if (!loaded.ok()) {
            b.error = loaded.error;
            b.exitCode = 2;
            return b;
        }
        config = *loaded.config;
    }
    // The command line's mode wins over the file's; the app reads the one in force from the
    // config (the family edition's "off" hides what adverts would lock or badge).
    if (opts.ads) config.adsMode = *opts.ads;
    if (opts.exitBehindGate) config.exitBehindGate = true;
    const ArtPlace place = resolveArtDir(opts, builtArtDir);
    const std::string& artDir = place.dir;

    auto rt = std::make_unique<Runtime>(opts.seed);
    Services& s = rt->services();
    s.trace.setEcho(opts.trace);
    s.config = std::make_unique<Config>(config);
    s.stores = std::make_unique<StoreService>(opts.dataDir.empty() ? defaultDataDir() : fs::path(opts.dataDir), s.trace);
    s.app = std::make_unique<AppControl>();
    s.http = std::make_unique<HttpService>(s.trace);
    HttpService::installPump(*rt);
    if (opts.headless) {
        s.sound = std::make_unique<HeadlessSound>(*rt, artDir);
        s.urls = std::make_unique<RecordingUrlOpener>(s.trace);
    } else {
        s.sound = openDeviceSound(*rt, artDir);
        s.urls = std::make_unique<DesktopUrlOpener>(s.trace, config.marketWebTemplate);
        DesktopUrlOpener::installPump(*rt);
    }
    s.ads = std::make_unique<AdSimulator>(*rt, config.adsMode);
    s.tracking = std::make_unique<TrackingSimulator>(*rt, config.trackingMode);

    // The language before the art: its texts are looked up as it loads.
    std::string language = !opts.language.empty() ? opts.language
                           : !config.language.empty() ? Messages::shippedLanguage(config.language)
                                                      : Messages::desktopLanguage();
    if (std::string why; !Messages::select(artDir + "/locale", language, &why))
        s.trace.line("language: " + why + "; the texts stay English");
    registerGameClasses(rt->classes());
    if (loadedArt) {
        rt->art() = *loadedArt;
    } else if (std::string fault = loadCheckedArt(artDir, *rt, place.installed); !fault.empty()) {
        b.error = fault;
        b.exitCode = 1;
        return b;
    }
    if (!rt->startDocument("Root")) {
        const SymbolDef* root = rt->art().find("Root");
        b.error = "the art in " + artDir + (root ? " names the class \"" + root->className +
                                                       "\" for \"Root\", and it cannot be created"
                                                 : " has no document symbol \"Root\"");
        b.exitCode = 1;
        return b;
    }
    b.runtime = std::move(rt);
    return b;
}

int runApp(const std::vector<std::string>& args, const std::string& builtArtDir) {
    OptionsResult parsed = parseOptions(args);
    if (!parsed.ok()) {
        std::cerr << "posyvale: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const Options& opts = parsed.options;
    if (opts.help) {
        std::cout << usageText();
        return 0;
    }
    if (opts.version) {
        std::cout << "posyvale " << versionText() << "\n";
        return 0;
    }
    if (!opts.headless) {
        // Video first: the sound device then joins the same SDL start-up.
        std::string error;
        if (!WindowHost::startVideo(error)) {
            std::cerr << "posyvale: " << error << "\n";
            return 1;
        }
    }
    AppBuild app = buildApp(opts, builtArtDir);
    if (!app.runtime) {
        std::cerr << "posyvale: " << app.error << "\n";
        return app.exitCode;
    }
    Runtime& rt = *app.runtime;

    int status = 0;
    if (opts.headless) {
        HeadlessHost host(rt);
        status = host.run(opts.headlessOptions()).exitCode;
    } else {
        WindowOptions w;
        w.fullscreen = opts.fullscreen;
        w.frames = opts.frames;
        w.screenshots = opts.screenshots;
        WindowHost host(rt, w);
        std::string error;
        if (!host.open(error)) {
            std::cerr << "posyvale: " << error << "\n";
            status = 1;
        } else {
            status = host.run();
            if (!host.error().empty()) std::cerr << "posyvale: " << host.error() << "\n";
        }
    }
    // Quitting in order: every store written before the process ends.
    std::vector<std::string> failures;
    if (!rt.services().stores->flushAll(&failures)) {
        for (const std::string& f : failures) std::cerr << "posyvale: " << f << "\n";
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace pv
