// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Spoken prompts on the shipped art: every prompt has a voice file in every language and the
// grown-ups' gate has none; a prompt is said as it appears, again on a tap on it or on the
// speaker button, a newer one stops the older, the music ducks under it, a hub card held says
// its name, and with the effects at 0 nothing is said.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/art/ArtLoader.h"
#include "engine/audio/OggInfo.h"
#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/TextLayout.h"
#include "engine/base/Messages.h"
#include "kit/Sounds.h"
#include "kit/VoicePrompts.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

// Every voice the art carries, and the ones reachable from one symbol.
void collectVoices(const ArtLibrary& art, const SymbolDef& sym, std::set<std::string>& out, std::set<std::string>& seen) {
    if (!seen.insert(sym.id).second) return;
    for (const LayerDef& layer : sym.layers)
        for (const KeyframeDef& kf : layer.keyframes) {
            for (const VoiceDef& v : kf.voices) out.insert(v.key);
            for (const TextDef& t : kf.texts)
                if (t.voice) out.insert(t.voice->key);
            for (const InstanceDef& i : kf.instances)
                if (const SymbolDef* child = art.find(i.symbol)) collectVoices(art, *child, out, seen);
        }
}

TEST(VoiceFiles, EveryPromptHasAVoiceInEveryLanguageAndTheGateHasNone) {
    ArtLibrary art;
    ArtLoadResult r = loadArtDirectory(POSY_ART_DIR, art);
    ASSERT_TRUE(r.ok) << r.error;
    std::set<std::string> all, seen;
    for (const auto& [id, sym] : art.symbols()) collectVoices(art, sym, all, seen);
    EXPECT_GT(all.size(), 80u);  // the care steps, start cards, hints, end panels, shop, hub cards
    for (const std::string& lang : Messages::languages())
        for (const std::string& key : all) {
            const std::string path = std::string(POSY_ART_DIR) + "/voices/" + lang + "/" + key + ".ogg";
            auto info = readOggInfo(path);
            ASSERT_TRUE(std::holds_alternative<WavInfo>(info)) << std::get<WavError>(info).message;
            EXPECT_GT(std::get<WavInfo>(info).lengthMs(), 200) << path;
        }
    const SymbolDef* gate = art.find("ParentalGate");
    ASSERT_NE(gate, nullptr);
    std::set<std::string> gateVoices, gateSeen;
    collectVoices(art, *gate, gateVoices, gateSeen);
    EXPECT_TRUE(gateVoices.empty()) << *gateVoices.begin();
}

TEST(OggInfo, ReadsTheLengthAndRefusesWhatIsNoOggVorbis) {
    const std::string good = std::string(POSY_ART_DIR) + "/voices/en/tap-to-play-a1e676.ogg";
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = readOggInfo(bytes, "good.ogg");
    ASSERT_TRUE(std::holds_alternative<WavInfo>(info));
    EXPECT_GT(std::get<WavInfo>(info).lengthMs(), 300);
    EXPECT_LT(std::get<WavInfo>(info).lengthMs(), 5000);
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""}, {"not ogg", "RIFF....WAVE"}, {"cut short", bytes.substr(0, 200)}, {"no vorbis", "OggS" + std::string(60, '\0')}};
    for (const auto& [name, data] : bad) EXPECT_TRUE(std::holds_alternative<WavError>(readOggInfo(data, "x.ogg"))) << name;
}

struct VoiceWorld : World {
    VoiceWorld() : World(WorldOptions::shippedSounds()) {
        std::string error;
        if (!loadShippedArt(&error)) ADD_FAILURE() << error;
        start();
    }
    std::vector<std::string> voices() {
        std::vector<std::string> out;
        for (const auto& r : sound().records())
            if (r.asset.rfind("voices/", 0) == 0) out.push_back(r.asset);
        return out;
    }
};

class VoicePromptsTest : public ::testing::Test {
protected:
    void SetUp() override { Sounds::reset(); }
    void TearDown() override { Sounds::reset(); }
};

TEST_F(VoicePromptsTest, APromptIsSaidAsItAppearsAndAgainOnATapOrTheSpeaker) {
    VoiceWorld w;
    w.frames(100);  // the logo, then the title with "Tap to play!"
    ASSERT_FALSE(w.voices().empty());
    EXPECT_EQ(w.voices().back(), "voices/en/tap-to-play-a1e676");
    EXPECT_TRUE(w.traced("voice: voices/en/tap-to-play-a1e676"));
    auto speaker = w.find(VoicePrompts::SpeakerName);
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->visible());
    const std::size_t said = w.voices().size();
    w.click(*speaker);
    w.frames(2);
    EXPECT_EQ(w.voices().size(), said + 1);
    EXPECT_EQ(w.voices().back(), "voices/en/tap-to-play-a1e676");
    // The newer playback stopped the older one.
    auto plays = w.playsOf("voices/en/tap-to-play-a1e676");
    ASSERT_GE(plays.size(), 2u);
    EXPECT_EQ(plays[plays.size() - 2].outcome, PlaybackRecord::Outcome::Stopped);
    // The music is ducked while a voice plays.
    auto music = w.playsOf("Music");
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(music.back().gainChanges.empty());
    EXPECT_DOUBLE_EQ(music.back().gainChanges.back().gain, music.back().gain * Sounds::DuckedMusic);
    w.seconds(5);  // the voice ends: the music comes back
    EXPECT_DOUBLE_EQ(w.playsOf("Music").back().gainChanges.back().gain, w.playsOf("Music").back().gain);
}

TEST_F(VoicePromptsTest, AHubCardHeldSaysItsNameOpensNothingAndATapStillOpensIt) {
    VoiceWorld w;
    w.frames(100);
    w.click(*w.find("titlescreen/play_button"));
    w.frames(60);
    auto card = w.find("levelSelect/buttons_mc/play_2");
    ASSERT_NE(card, nullptr);
    Rect b = card->boundsInStage();
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    w.down(x, y);
    w.frames(5);
    EXPECT_TRUE(w.playsOf("voices/en/pony-care-95f6d1").empty());  // not yet: a tap is no hold
    w.frames(20);
    EXPECT_EQ(w.playsOf("voices/en/pony-care-95f6d1").size(), 1u);
    // Lifting the finger after the name was said leaves the child on the hub.
    w.up(x, y);
    w.frames(10);
    EXPECT_NE(w.find("levelSelect"), nullptr);
    // A tap on the same card still opens its game.
    w.down(x, y);
    w.frames(2);
    w.up(x, y);
    w.frames(10);
    EXPECT_EQ(w.find("levelSelect"), nullptr);
}

// A panel with one button (a plain clip taking clicks) at a stage rectangle; without
// `takesPresses`, a plain picture there (a veil).
ClipPtr panelWithButton(Rect at, DisplayObjectPtr* button, bool takesPresses = true) {
    auto panel = std::make_shared<Clip>();
    auto face = std::make_shared<Shape>();
    face->graphics().beginFill(0x66cc66);
    face->graphics().drawRect(0, 0, at.width, at.height);
    face->graphics().endFill();
    auto b = std::make_shared<Clip>();
    b->addChild(face);
    b->setButtonMode(takesPresses);
    b->setPosition(at.x, at.y);
    panel->addChild(b);
    *button = b;
    return panel;
}

// The speaker stands clear of every target at every frame, not only where it was placed: a
// panel that opens beneath it later sends it aside whether the panel's button lies under its
// middle or only under its rim (beyond a finger's margin of its middle); a field bigger than a
// quarter of the stage is ground it may stand on; a veil laid over the prompt's words takes
// the speaker away with them. When the panel goes, the speaker is back where it was.
TEST_F(VoicePromptsTest, APanelOpeningBeneathTheSpeakerKeepsItsButtonUncovered) {
    enum class Then { Stays, StandsClear, Goes };
    struct Case {
        const char* what;
        double dx, dy, width, height;  // the panel's button, from the speaker's middle
        Then then;
    };
    // The offsets are for a speaker left of its prompt (the title's "Tap to play!", whose
    // words' middle lies some 170 units to its right), mirrored for one on the right: the
    // cases lie on the speaker's side of the words, but for the last.
    const Case cases[] = {
        {"a button under its middle", -30, -30, 120, 60, Then::StandsClear},
        {"a button under its rim only", 24, 24, 120, 60, Then::StandsClear},
        {"a button beside it", -180, -30, 120, 60, Then::Stays},
        {"a field larger than a quarter of the stage", -450, -450, 550, 500, Then::Stays},
        {"a veil over the prompt's words", -300, -300, 900, 500, Then::Goes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceWorld w;
        w.frames(100);  // the title's "Tap to play!" with the speaker beside it
        auto speaker = w.find(VoicePrompts::SpeakerName);
        ASSERT_TRUE(speaker && speaker->visible());
        const Point home{speaker->x(), speaker->y()};
        const double x = home.x < Stage::Width / 2 ? home.x + c.dx : home.x - c.dx - c.width;
        DisplayObjectPtr button;
        auto panel = panelWithButton(Rect::of(x, home.y + c.dy, c.width, c.height), &button, c.then != Then::Goes);
        w.rt().root()->addChild(panel);  // beneath the speaker, as a screen's panel is
        w.frames(1);
        const bool atHome = speaker->visible() && speaker->x() == home.x && speaker->y() == home.y;
        switch (c.then) {
            case Then::Stays: EXPECT_TRUE(atHome); break;
            case Then::StandsClear:
                EXPECT_FALSE(atHome);
                EXPECT_TRUE(!speaker->visible() || !speaker->boundsInStage().intersects(button->boundsInStage()));
                break;
            case Then::Goes: EXPECT_FALSE(speaker->visible()); break;
        }
        panel->setVisible(false);
        w.frames(1);
        EXPECT_TRUE(speaker->visible());
        EXPECT_EQ(speaker->x(), home.x);
        EXPECT_EQ(speaker->y(), home.y);
    }
}

// The speaker stands beside a prompt's words, however wide the box they are laid out in; a
// box that reaches less than a speaker's width past them (a label's pill) it stands beside.
TEST_F(VoicePromptsTest, TheSpeakerStandsBesideThePromptsWordsNotItsWideBox) {
    struct Case {
        const char* what;
        double boxPastWords;
        bool besideTheBox;
    };
    const Case cases[] = {{"a box far wider than its words", 500, false}, {"a pill just wider", 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceWorld w;
        w.frames(100);  // the title, nothing to tap at the height of the prompt below
        auto prompt = std::make_shared<TextField>();
        prompt->setText("Hello!");
        prompt->setFontSize(40);
        prompt->setBox(1000, 60);  // room for the words at their own size
        const Rect ink = textInk(textStyleOf(*prompt));
        ASSERT_TRUE(ink.valid);
        prompt->setBox(ink.right() + c.boxPastWords, 60);
        prompt->setPosition(100, 300);
        prompt->setVoices({{"tap-to-play-a1e676", false}});
        w.rt().root()->addChild(prompt);
        w.rt().noteVoiced(prompt);
        w.frames(2);
        auto speaker = w.find(VoicePrompts::SpeakerName);
        ASSERT_TRUE(speaker && speaker->visible());
        const Rect s = speaker->boundsInStage();
        const double edge = 100 + (c.besideTheBox ? prompt->boxWidth() : ink.right());
        EXPECT_GT(s.x, edge);
        EXPECT_LT(s.x, edge + 16);
    }
}

// A prompt that appears beneath a panel (a game's line said behind its end panel) is said, but
// the speaker stays with the prompt in view.
TEST_F(VoicePromptsTest, APromptSaidBeneathAPanelLeavesTheSpeakerWithTheOneInView) {
    VoiceWorld w;
    w.frames(100);  // the title's "Tap to play!" with the speaker beside it
    auto speaker = w.find(VoicePrompts::SpeakerName);
    ASSERT_TRUE(speaker && speaker->visible());
    const Point home{speaker->x(), speaker->y()};
    auto behind = std::make_shared<TextField>();
    behind->setText("Yummy!");
    behind->setBox(300, 60);
    behind->setPosition(100, 300);
    behind->setVoices({{"choose-a-game-d40712", false}});
    auto bubble = std::make_shared<Clip>();  // a game's speech bubble
    bubble->addChild(behind);
    w.rt().root()->addChild(bubble);
    DisplayObjectPtr veil;
    w.rt().root()->addChild(panelWithButton(Rect::of(0, 250, 600, 200), &veil, false));
    w.rt().noteVoiced(behind);
    w.frames(2);
    EXPECT_EQ(w.voices().back(), "voices/en/choose-a-game-d40712");
    EXPECT_TRUE(speaker->visible());
    EXPECT_EQ(speaker->x(), home.x);
    EXPECT_EQ(speaker->y(), home.y);
}

TEST_F(VoicePromptsTest, WithTheEffectsAtZeroNothingIsSaid) {
    VoiceWorld w;
    w.frames(2);  // the stored volumes are read
    Sounds::effectsVolume = 0;
    w.frames(100);
    EXPECT_TRUE(w.voices().empty());
}

TEST_F(VoicePromptsTest, AMissingVoiceFileIsOneTraceLineAndSilence) {
    VoiceWorld w;
    VoicePrompts prompts(w.rt(), w.rt().root()->scope());
    prompts.say({{"no-such-voice-000000", false}});
    EXPECT_EQ(prompts.speaking(), "");
    int lines = 0;
    for (const std::string& l : w.trace().lines()) lines += l.find("no-such-voice-000000") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace pv::test
