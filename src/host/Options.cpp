// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/Options.h"

#include "engine/base/Messages.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "engine/base/MessageText.h"
#include "host/Script.h"

namespace pv {

namespace {

// from_chars accepts no leading space or sign, and the pointer test rejects a tail: "12x" stops at
// the x and fails, though out may then already hold 12.
bool parseCount(const std::string& text, std::uint64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// A tick count that a run can reach: at most the longest run a script may ask for.
std::string tickCount(const std::string& option, const std::string& text, std::uint64_t& out) {
    std::string tooMany = option + " must be at most " + std::to_string(MaxScriptTicks) + " ticks";
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && !parseCount(text, out))
        return tooMany;  // digits past 2^64
    if (!parseCount(text, out)) return option + " needs a whole number, not " + shownText(text);
    if (out > static_cast<std::uint64_t>(MaxScriptTicks)) return tooMany;
    return {};
}

}  // namespace

HeadlessOptions Options::headlessOptions() const {
    HeadlessOptions h;
    h.frames = frames.value_or(0);
    h.scriptFile = scriptFile;
    h.dumpTree = dumpTree;
    h.screenshots = screenshots;
    return h;
}

#ifndef POSY_VERSION
#define POSY_VERSION "unknown"
#endif

std::string versionText() { return POSY_VERSION; }

std::string usageText() {
    return "usage: posyvale [--headless] [options]\n"
           "  --fullscreen            open the window in full screen (F11, Alt+Enter toggle; Esc leaves)\n"
           "  --headless              run on the virtual clock, with no window and no audio device\n"
           "  --frames N              run N frame ticks (window: close after N frames)\n"
           "  --script FILE           run an automation script (headless)\n"
           "  --dump-tree FILE|-      write the display list as JSON at the end (headless)\n"
           "  --screenshot N:FILE.png save a picture of the stage after tick N (repeatable)\n"
           "  --data-dir DIR          where the local stores live\n"
           "  --config FILE           the publisher's settings (JSON)\n"
           "  --trace                 print the debug trace to standard output\n"
           "  --seed N                seed of the random source (default 1)\n"
           "  --ads MODE              off (the default: no adverts), or the simulated network's\n"
           "                          none, no-admob, available, fail or consent\n"
           "  --art-dir DIR           the art library to load (default: the installed data)\n"
           "  --language CODE         texts and voices in en, de, fr, es, it, pt_BR, nl or pl\n"
           "                          (default: the configuration's, else the desktop's locale)\n"
           "  --version               print the version\n"
           "  --exit-behind-gate      the settings' Exit and the full-screen keys ask a grown-up first\n"
           "  --help                  print this\n"
           "See docs/automation.md.\n";
}

OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult r;
    Options& o = r.options;
    using Setter = std::function<std::string(const std::string&)>;
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& v) {
            field = v;
            return std::string();
        });
    };
    const std::map<std::string, Setter> valued = {
        {"--frames", [&](const std::string& v) {
             std::uint64_t n = 0;
             std::string error = tickCount("--frames", v, n);
             if (error.empty()) o.frames = n;
             return error;
         }},
        {"--seed", [&](const std::string& v) {
             if (!parseCount(v, o.seed)) return "--seed needs a whole number, not " + shownText(v);
             return std::string();
         }},
        {"--screenshot", [&](const std::string& v) {
             std::size_t colon = v.find(':');
             std::uint64_t frame = 0;
             if (colon == std::string::npos || !parseCount(v.substr(0, colon), frame) || colon + 1 >= v.size())
                 return "--screenshot needs FRAME:FILE.png, not " + shownText(v);
             if (frame > static_cast<std::uint64_t>(MaxScriptTicks))
                 return "--screenshot's frame must be at most " + std::to_string(MaxScriptTicks);
             o.screenshots.emplace_back(frame, v.substr(colon + 1));
             return std::string();
         }},
        {"--ads", [&](const std::string& v) {
             o.ads = parseAdsMode(v);
             if (!o.ads) return "--ads needs off, none, no-admob, available, fail or consent, not " + shownText(v);
             return std::string();
         }},
        {"--language", [&](const std::string& v) {
             o.language = Messages::shippedLanguage(v);
             if (o.language.empty())
                 return "--language needs one of " + Messages::languageList() + ", not " + shownText(v);
             return std::string();
         }},
        {"--script", text(o.scriptFile)},   {"--dump-tree", text(o.dumpTree)},
        {"--data-dir", text(o.dataDir)},    {"--config", text(o.configFile)},
        {"--art-dir", text(o.artDir)},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--fullscreen", &o.fullscreen}, {"--trace", &o.trace},
        {"--help", &o.help},         {"-h", &o.help},           {"--version", &o.version},
        {"--exit-behind-gate", &o.exitBehindGate}};

    // An option given twice would silently take one of the two: refused, naming it. Only
    // these may be given more than once.
    const std::set<std::string> repeatable = {"--screenshot"};
    std::set<std::string> given;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        if ((flags.count(arg) || valued.count(arg)) && !repeatable.count(arg)) {
            const std::string name = arg == "-h" ? "--help" : arg;
            if (!given.insert(name).second) {
                r.error = name + " is given twice";
                return r;
            }
        }
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            r.error = "unknown option " + shownText(args[i]);
            return r;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // "--data-dir --trace": the value was left out, rather than a directory named so.
            const std::string& next = args[i + 1];
            if (flags.count(next) || valued.count(next)) {
                r.error = arg + " needs a value, not the option \"" + next + "\"";
                return r;
            }
            value = args[++i];
        } else {
            r.error = arg + " needs a value";
            return r;
        }
        if (value.empty()) {
            r.error = arg + " needs a value";
            return r;
        }
        r.error = v->second(value);
        if (!r.ok()) return r;
    }
    if (!o.headless) {
        if (!o.scriptFile.empty()) r.error = "--script needs --headless";
        else if (!o.dumpTree.empty()) r.error = "--dump-tree needs --headless";
    } else if (o.fullscreen) {
        r.error = "--fullscreen is for the window, not --headless";
    }
    return r;
}

}  // namespace pv
