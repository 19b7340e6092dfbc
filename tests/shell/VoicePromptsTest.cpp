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
