// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The real posyvale binary, headless, on the fixture art: exit statuses and messages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "host/HostFixture.h"
#include "host/Options.h"
#include "host/Subprocess.h"
#include "support/Files.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace pv {
namespace {

// Runs the built program as a child process and judges it by its exit status and captured output.
// SetUp writes the fixture art before each test, run() puts the headless and folder options ahead
// of the test's own arguments, and script() writes a command file whose path goes among those
// arguments. These files share one temporary folder, so a test can overwrite the art before it
// calls run().
class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir + "/art");
        test::writeFile(dir + "/art/fixture.json", test::fixtureArtWithoutClasses());
    }

    test::ProcessResult run(std::vector<std::string> args) {
        std::vector<std::string> all = {"--headless", "--art-dir", dir + "/art", "--data-dir", dir + "/data"};
        all.insert(all.end(), args.begin(), args.end());
        return test::runProcess(test::posyvaleBinary(), all);
    }
    // The file name is fixed: a second call in one test replaces the first script, and messages
    // can be matched as "s.script:LINE:".
    std::string script(const std::string& text) {
        test::writeFile(dir + "/s.script", text);
        return dir + "/s.script";
    }
    // Must stay ahead of dir, whose initialiser reads its path; members are initialised in the
    // order they are declared.
    test::TempDir tmp;
    std::string dir = tmp.path().string();
};

TEST_F(Binary, RunsAScriptAndDumpsTheTree) {
    // The script uses three ticks and --frames carries the run on to five, so the screenshot at
    // frame 5 is reached.
    auto r = run({"--script", script("wait 3\nexpect buttons_mc/play_1 x=200\n"), "--dump-tree", dir + "/tree.json",
                  "--frames", "5", "--screenshot", "5:" + dir + "/five.png"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto tree = nlohmann::json::parse(test::readFile(dir + "/tree.json"));
    EXPECT_EQ(tree["children"][0]["path"], "/");
    EXPECT_EQ(tree["children"][0]["symbol"], "Root");
    EXPECT_TRUE(std::filesystem::exists(dir + "/five.png"));
}

TEST_F(Binary, ExitStatusesAndMessages) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    std::string failing = script("wait 1\nexpect buttons_mc/play_1 frame=2\n");
    test::writeFile(dir + "/bad-config.json", "{\"adsMode\": \"sometimes\"}");
    std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Case cases[] = {
        {{"--script", failing}, 1, "s.script:2: expect buttons_mc/play_1 frame=2: expected"},
        {{"--frames", "ten"}, 2, "--frames needs a whole number"},
        {{"--colour"}, 2, "unknown option \"--colour\""},
        {{"--ads", "maybe"}, 2, "--ads needs off, none, no-admob"},
        {{"--screenshot", "5"}, 2, "--screenshot needs FRAME:FILE.png"},
        {{"--script", dir + "/missing.script"}, 2, "cannot read the script"},
        {{"--script", dir}, 2, "cannot read the script"},
        // What would block or never end is refused unread.
        {{"--script", fifo}, 2, "cannot read the script " + fifo + " (a FIFO, not a regular file)"},
        {{"--script", "/dev/zero"}, 2, "(a device, not a regular file)"},
        {{"--config", fifo}, 2, "config " + fifo + ": cannot be read (a FIFO, not a regular file)"},
        {{"--config", "/dev/zero"}, 2, "cannot be read (a device, not a regular file)"},
        {{"--frames", "18446744073709551615"}, 2, "--frames must be at most 1080000 ticks"},
        {{"--frames", "99999999999999999999999"}, 2, "--frames must be at most 1080000 ticks"},
        {{"--screenshot", "4294967296:x.png"}, 2, "--screenshot's frame must be at most 1080000"},
        {{"--dump-tree", "-", "--frames", "1"}, 0, "\"path\": \"buttons_mc/play_1\""},
        {{"--config", dir + "/bad-config.json"}, 2, "adsMode"},
        {{"--fullscreen"}, 2, "--fullscreen is for the window"},
        {{"--config", "--trace"}, 2, "--config needs a value, not the option \"--trace\""},
        {{"--help"}, 0, "usage: posyvale"},
        // An option given twice is refused, naming it, in either spelling; --screenshot repeats.
        {{"--seed", "1", "--frames", "1", "--seed", "2"}, 2, "--seed is given twice"},
        {{"--seed=1", "--seed", "1"}, 2, "--seed is given twice"},
        {{"--trace", "--trace"}, 2, "--trace is given twice"},
        {{"-h", "--help"}, 2, "--help is given twice"},
        {{"--frames", "1", "--screenshot", "1:" + dir + "/a.png", "--screenshot", "1:" + dir + "/b.png"}, 0, ""},
    };
    for (const Case& c : cases) {
        auto r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args[0] << "\n" << r.output;
    }
}

// A plain start is the family edition: no advert, no banner, and no request leaves the
// machine. Every proxy variable points at a loopback server, so any download the program
// tried (the old default fetched the promotion feeds from the publisher's host) would reach
// it; a publisher's configuration, the control case, does reach it and brings the adverts.
TEST_F(Binary, APlainStartShowsNoAdvertAndMakesNoNetworkRequest) {
    struct Case {
        const char* name;
        std::string config;  // "" no --config
        std::string script;
        bool requests;
    };
    const std::string leaveABath = "tap titlescreen/play_button\nwait 2\ntap levelSelect/buttons_mc/play_1\nwait 1\n"
                                   "tap bath_mc/back\nwait 10\ntap bath_mc/back_pannel/yes\nwait 2\n"
                                   "expect / label=loading\n";
    const Case cases[] = {
        {"plain start", "",
         "wait 100\nexpect trace contains=\"Adverts off (family edition)\"\n"
         "expect trace contains=\"promotion feed 1: no feed address configured; the panel stays empty\"\n" +
             leaveABath +
             "expect adOverlay exists=false\nwait 44\nexpect / label=LS\nexpect adOverlay exists=false\n"
             "expect adBanner exists=false\n",
         false},
        {"publisher", R"({"adsMode": "available", "feedBaseUrl": "https://promo.posyvale.example/"})",
         "wait 100\nexpect trace contains=\"Admob setup complete\"\n" + leaveABath + "expect adOverlay exists=true\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LoopbackHttpServer proxy;
        const std::string at = "http://127.0.0.1:" + std::to_string(proxy.port());
        std::vector<std::string> args = {"--headless", "--art-dir", POSY_ART_DIR, "--data-dir", dir + "/data",
                                         "--script", script(c.script)};
        if (!c.config.empty()) {
            test::writeFile(dir + "/publisher.json", c.config);
            args.insert(args.end(), {"--config", dir + "/publisher.json"});
        }
        auto r = test::runProcess(test::posyvaleBinary(), args,
                                  {"http_proxy=" + at, "https_proxy=" + at, "HTTPS_PROXY=" + at, "ALL_PROXY=" + at,
                                   "all_proxy=" + at, "no_proxy=", "NO_PROXY="});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(proxy.totalHits() > 0, c.requests) << proxy.totalHits() << " requests";
    }
}

// A copy of the program outside its build tree, as installed: it reads the data folder
// beside it (bin/../share/posyvale) and never the build's art; a missing or damaged folder is
// one message naming it. --version and --help need neither the data nor a display.
TEST_F(Binary, AnInstalledProgramUsesTheDataFolderBesideItself) {
    namespace fs = std::filesystem;
    const fs::path prefix = fs::path(dir) / "usr";
    fs::create_directories(prefix / "bin");
    fs::copy_file(test::posyvaleBinary(), prefix / "bin" / "posyvale");
    const std::string program = (prefix / "bin" / "posyvale").string();
    const std::string data = (prefix / "share" / "posyvale").string();
    struct Case {
        const char* name;
        const char* artFile;  // written into the data folder; nullptr: no folder at all
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::string fixture = test::fixtureArtWithoutClasses();
    const Case cases[] = {
        {"missing", nullptr, {"--frames", "1"}, 1, "posyvale: the game's data folder " + data + " is missing"},
        {"damaged", "{\"format\": \"posyvale-art/1\",", {"--frames", "1"}, 1,
         "posyvale: the game's data folder " + data + " is damaged (reinstall the game): fixture.json:1:"},
        {"good", fixture.c_str(), {"--dump-tree", "-", "--frames", "1"}, 0, "\"path\": \"buttons_mc/play_1\""},
        {"version", nullptr, {"--version"}, 0, "posyvale " + versionText() + "\n"},
        {"help", nullptr, {"--help"}, 0, "usage: posyvale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        if (c.artFile) {
            fs::create_directories(data);
            test::writeFile(data + "/fixture.json", c.artFile);
        }
        std::vector<std::string> args = {"--data-dir", dir + "/data"};
        if (c.exitCode != 0 || c.artFile) args.insert(args.begin(), "--headless");
        args.insert(args.end(), c.args.begin(), c.args.end());
        // No display: the help and the version must not need one.
        auto r = test::runProcess(program, args, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        if (c.exitCode != 0) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
    }
}

// A file of the shipped art deleted or replaced after the build stops the start at once with
// one message naming it, before any screen shows; without the art's file list, what the code
// looks up is checked in the art that loaded.
TEST_F(Binary, AMissingOrUnreadableArtFileIsNamedAtStart) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"intact", [](const fs::path&) {}, 0, ""},
        {"the gate's art deleted", [](const fs::path& art) { fs::remove(art / "gate.json"); }, 1,
         ": gate.json is missing"},
        {"a folder for a sound", [](const fs::path& art) {
             fs::remove(art / "sounds" / "Bell.wav");
             fs::create_directory(art / "sounds" / "Bell.wav");
         }, 1, ": sounds/Bell.wav is a directory, not a regular file"},
        {"the gate's art and the file list deleted", [](const fs::path& art) {
             fs::remove(art / "gate.json");
             fs::remove(art / "manifest.txt");
         }, 1, "lacks what the app needs: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path art = fs::path(dir) / "shipped";
        fs::remove_all(art);
        fs::copy(POSY_ART_DIR, art, fs::copy_options::recursive);
        c.damage(art);
        auto r = test::runProcess(test::posyvaleBinary(), {"--headless", "--art-dir", art.string(), "--data-dir",
                                                           dir + "/data", "--frames", "1"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        if (c.exitCode != 0) {
            EXPECT_EQ(r.output.rfind("posyvale: the art in " + art.string(), 0), 0u) << r.output;
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
    }
}

// The example script of docs/automation.md runs as written on the shipped art.
TEST_F(Binary, TheDocumentedExampleScriptPasses) {
    const std::string doc = test::readFile(std::string(POSY_SOURCE_DIR) + "/docs/automation.md");
    std::size_t at = doc.find("### Example\n\n```\n");
    ASSERT_NE(at, std::string::npos) << "docs/automation.md has no example script";
    // The first search stops at the heading, this one at the fence below it; the 4 skips three
    // backticks and the newline, leaving the script's first character.
    at = doc.find("```\n", at) + 4;
    std::size_t end = doc.find("```", at);
    ASSERT_NE(end, std::string::npos);
    // Started without run(), which would point --art-dir at the fixture art.
    auto r = test::runProcess(test::posyvaleBinary(), {"--headless", "--art-dir", POSY_ART_DIR, "--data-dir",
                                                       dir + "/data", "--script", script(doc.substr(at, end - at))});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(Binary, BrokenArtIsReportedByTheLoader) {
    // Replaces the art from SetUp with JSON that breaks off inside "symbols".
    test::writeFile(dir + "/art/fixture.json", "{\"format\": \"posyvale-art/1\", \"symbols\": {");
    auto r = run({"--frames", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("fixture.json"), std::string::npos) << r.output;
}

TEST_F(Binary, GameArtWhoseRootIsNotTheRootClassIsRefused) {
    // Game art (it names the game's classes) with "Root" left plain would start no game.
    std::string art = test::fixtureArtWithoutClasses();
    // The trailing comma keeps the document valid JSON, so the refusal comes from the class check
    // and not from the parser.
    std::string extra = R"("Extra": {"class": "Titlescreen"},)";
    // The fixture text must hold this exact key: if it is not found, insert throws
    // std::out_of_range.
    art.insert(art.find(R"("Root": {)"), extra);
    test::writeFile(dir + "/art/fixture.json", art);
    auto r = run({"--frames", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the document symbol \"Root\" names no class, but the app starts from \"MainClass\""),
              std::string::npos)
        << r.output;
}

TEST_F(Binary, ScriptSyntaxErrorNamesItsLine) {
    auto r = run({"--script", script("wait 1\n\ntap\n")});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("s.script:3: usage: tap PATH"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace pv
