// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The message catalogue: which language a code or the desktop names, look-ups in the built
// catalogues, a missing or damaged catalogue, and the art's texts as they load.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>

#include "engine/art/ArtLoader.h"
#include "engine/base/Messages.h"
#include "engine/display/Graphics.h"
#include "ArtTestUtil.h"

namespace pv {
namespace {

const std::string LocaleDir = std::string(POSY_ART_DIR) + "/locale";

// Back to English after each test: the catalogue is the process's.
class MessagesTest : public ::testing::Test {
protected:
    void TearDown() override { Messages::select(LocaleDir, "en"); }
};

TEST(MessageLanguages, CodesAndLocaleNames) {
    const std::map<std::string, std::string> cases = {
        {"de", "de"}, {"de_DE.UTF-8", "de"}, {"DE_at", "de"}, {"pt_BR", "pt_BR"}, {"pt_PT.UTF-8", "pt_BR"},
        {"pt", "pt_BR"}, {"fr_CA@euro", "fr"}, {"C", "en"}, {"POSIX", "en"}, {"C.UTF-8", "en"},
        {"en_GB", "en"}, {"xx", ""}, {"", ""}, {"../de", ""}, {"de_DEUTSCHLAND", ""},
    };
    for (const auto& [code, want] : cases) EXPECT_EQ(Messages::shippedLanguage(code), want) << code;
}

TEST(MessageLanguages, DesktopLocaleVariables) {
    using Env = std::map<std::string, std::string>;
    const std::vector<std::pair<Env, std::string>> cases = {
        {{}, "en"},
        {{{"LANG", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, "it"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}, {"LC_ALL", "nl_NL.UTF-8"}}, "nl"},
        // LANGUAGE's list comes first, its first shipped language wins
        {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "sv:pl:de"}}, "pl"},
        // but gettext ignores it when no locale is set, or the C locale
        {{{"LANGUAGE", "de"}}, "en"},
        {{{"LANGUAGE", "de"}, {"LANG", "C"}}, "en"},
        {{{"LANG", "sv_SE.UTF-8"}}, "en"},
    };
    for (const auto& [env, want] : cases) {
        auto get = [&env = env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Messages::desktopLanguage(get), want) << (env.empty() ? "(none)" : env.begin()->second);
    }
}

TEST_F(MessagesTest, LooksTextsUpInTheChosenLanguage) {
    ASSERT_TRUE(Messages::select(LocaleDir, "de"));
    EXPECT_EQ(Messages::language(), "de");
    EXPECT_EQ(Messages::text("Fill the tub!"), "Füll die Wanne!");
    EXPECT_EQ(Messages::text("clothes", "Top"), "Oberteil");
    EXPECT_EQ(Messages::text("laundry", "Colours"), "Buntes");
    EXPECT_EQ(Messages::text("egg tools", "Colours"), "Farben");
    EXPECT_EQ(Messages::text("not a message"), "not a message");
    EXPECT_EQ(Messages::text("no such context", "Top"), "Top");
    ASSERT_TRUE(Messages::select(LocaleDir, "es"));
    EXPECT_EQ(Messages::text("Fill the tub!"), "¡Llena la bañera!");
    ASSERT_TRUE(Messages::select(LocaleDir, "en"));
    EXPECT_EQ(Messages::text("Fill the tub!"), "Fill the tub!");
}

// The sound and window threads read the environment at any time: changing it under them can
// crash them, so choosing a language leaves the environment and the locale as they were.
TEST_F(MessagesTest, ChoosingALanguageLeavesTheEnvironmentAndLocaleAlone) {
    auto environment = [] {
        const char* language = std::getenv("LANGUAGE");
        const char* messages = std::setlocale(LC_MESSAGES, nullptr);
        return std::string(language ? language : "(unset)") + " / " + (messages ? messages : "(none)");
    };
    const std::string before = environment();
    for (const char* lang : {"de", "pl", "xx", "en"}) {
        Messages::select(LocaleDir, lang);
        EXPECT_EQ(environment(), before) << lang;
    }
}

TEST_F(MessagesTest, AMissingOrDamagedCatalogueLeavesEnglish) {
    arttest::ScratchDir dir;
    const std::string mo = Messages::catalogueFile(dir.path().string(), "fr");
    const std::string good = Messages::catalogueFile(LocaleDir, "fr");
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", ""},
        {"not a catalogue", "msgid \"Done\"\nmsgstr \"Fini\"\n"},
        {"cut short", bytes.substr(0, bytes.size() / 3)},
        {"empty", "\x00"},
    };
    for (const auto& [name, content] : cases) {
        std::filesystem::remove(mo);
        if (name != "missing") arttest::writeText(mo, content);
        std::string why;
        EXPECT_FALSE(Messages::select(dir.path().string(), "fr", &why)) << name;
        EXPECT_NE(why.find(mo), std::string::npos) << name << ": " << why;
        EXPECT_EQ(Messages::language(), "en") << name;
        EXPECT_EQ(Messages::text("Done!"), "Done!") << name;
    }
    std::string why;
    EXPECT_FALSE(Messages::select(LocaleDir, "xx", &why));
    EXPECT_NE(why.find("en de fr es it pt_BR nl pl"), std::string::npos) << why;
}

TEST_F(MessagesTest, ArtTextsLoadTranslatedWithTheirSpacesAndFields) {
    ASSERT_TRUE(Messages::select(LocaleDir, "de"));
    const std::string doc = R"({"format": "posyvale-art/1", "symbols": {"A": {"layers": [{"keyframes": [
        {"frame": 1, "drawing": [
          {"type": "text", "width": 100, "height": 30, "text": "      Done!"},
          {"type": "text", "width": 100, "height": 30, "text": "Top", "context": "clothes"},
          {"type": "text", "width": 100, "height": 30, "text": "Day 3", "message": "Day {n}", "args": {"n": "3"}},
          {"type": "text", "width": 100, "height": 30, "text": "Fill the tub!", "voice": "fill-the-tub-1a2b3c"},
          {"type": "text", "width": 100, "height": 30, "text": "Farm", "context": "hub card", "voice": "farm-4d5e6f", "speak": "hold"},
          {"type": "text", "width": 100, "height": 30, "text": "42%"}]}]}]}}})";
    ArtLibrary lib;
    ArtLoadResult r = loadArtText("t.json", doc, lib);
    ASSERT_TRUE(r.ok) << r.error;
    const KeyframeDef& kf = lib.find("A")->layers[0].keyframes[0];
    std::vector<std::string> texts;
    for (const GraphicsCommand& c : kf.drawing)
        if (c.kind == GraphicsCommand::Kind::Text) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"      Fertig!", "Oberteil", "Tag 3", "Füll die Wanne!", "Bauernhof", "42%"}));
    EXPECT_EQ(kf.voices, (Voices{{"fill-the-tub-1a2b3c", false}, {"farm-4d5e6f", true}}));
}

TEST(MessageArt, BadVoiceKeysAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("voice": "../x")", "not a voice file name"},
        {R"("voice": "Fill")", "not a voice file name"},
        {R"("voice": "ok", "speak": "later")", "expected \"hold\""},
        {R"("args": {"n": 3})", "expected an object of strings"},
    };
    for (const auto& [keys, fault] : cases) {
        const std::string doc = R"({"format": "posyvale-art/1", "symbols": {"A": {"layers": [{"keyframes": [
            {"frame": 1, "drawing": [{"type": "text", "width": 10, "height": 10, "text": "x", )" + keys + "}]}]}]}}}";
        ArtLibrary lib;
        ArtLoadResult r = loadArtText("t.json", doc, lib);
        EXPECT_FALSE(r.ok) << keys;
        EXPECT_NE(r.error.find(fault), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace pv
