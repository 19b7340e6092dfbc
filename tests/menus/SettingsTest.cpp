// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The settings panel: the settings store read at creation, the sliders, the drawing quality
// and the stars, across restarts.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "host/HeadlessSound.h"
#include "kit/Data.h"
#include "kit/Sounds.h"
#include "menus/MenuFixture.h"
#include "menus/Settings.h"
#include "support/TempDir.h"

namespace pv::test {
namespace {

// The stored values are read while the panel is created, so a test that wants its own must write
// the store before constructing this. The panel is made visible directly so that its knobs and
// buttons can be tapped.
struct Panel : MenuWorld {
    explicit Panel(std::filesystem::path dir = {}) : MenuWorld(MenuOptions{{}, std::move(dir)}) {
        toTitle();
        panel()->setVisible(true);
    }
    std::shared_ptr<Settings> panel() { return findAs<Settings>("settingsScreen"); }
    LocalStore& store() { return *rt().services().stores->open(Settings::StoreName); }
    int frameOf(const std::string& child) { return findAs<Clip>("settingsScreen/" + child)->currentFrame(); }
};

// The file is named after the store with ".json" added. The stream is a temporary that closes at
// the end of its statement, so the text is on disk before a Panel reads it.
void writeStore(const std::filesystem::path& dir, const std::string& json) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / (std::string(Settings::StoreName) + ".json")) << json;
}

TEST(Settings, TheFirstRunCompletesTheStoreWithTheCurrentValuesAndMediumQuality) {
    Panel w;
    EXPECT_EQ(w.store().getNumber("musicVolume"), 1.0);
    EXPECT_EQ(w.store().getNumber("effectsVolume"), 1.0);
    EXPECT_EQ(w.store().getInt("quality"), 2);
    EXPECT_EQ(w.rt().stage().quality(), 2);
    // Frame 2 marks the chosen quality and frame 1 the others.
    EXPECT_EQ(w.frameOf("quality_2"), 2);
    EXPECT_EQ(w.frameOf("quality_1"), 1);
    // The knob's line runs from 0 to 347, and the right end is volume 1.
    EXPECT_DOUBLE_EQ(w.find("settingsScreen/musicSlider/slider")->x(), 347);
}

// Each bad value is replaced on its own: with "loud" as music volume, music falls back to 1 while
// the stored 0.75 and quality 3 are kept. Text cut off in the middle loses everything, even the
// readable 0.5 before the break, and gives the defaults 1, 1 and 2.
TEST(Settings, StoredValuesTakeEffectAtCreationAndBadOnesAreNamedAndReplaced) {
    struct Case {
        const char* json;
        double music, effects;
        int quality;
        const char* traceStart;
    } cases[] = {
        {R"({"musicVolume": 0.5, "effectsVolume": 0, "quality": 1})", 0.5, 0, 1, ""},
        {R"({"musicVolume": 0.25})", 0.25, 1, 2, ""},
        {R"({"musicVolume": "loud", "effectsVolume": 0.75, "quality": 3})", 1, 0.75, 3, "store BrambletonV2: key \"musicVolume\" is not a number"},
        {R"({"musicVolume": 7, "quality": 9})", 1, 1, 2, "settings store \"BrambletonV2\": \"musicVolume\" is 7, outside 0..1"},
        {R"({"musicVolume": 0.5, "quality)", 1, 1, 2, "store BrambletonV2: "},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeStore(dir.path(), c.json);
        Panel w(dir.path());
        EXPECT_DOUBLE_EQ(Sounds::musicVolume, c.music) << c.json;
        EXPECT_DOUBLE_EQ(Sounds::effectsVolume, c.effects) << c.json;
        EXPECT_EQ(Data::quality, c.quality) << c.json;
        EXPECT_EQ(w.rt().stage().quality(), c.quality) << c.json;
        // Position and volume are proportional: a stored 0.25 puts the knob at 86.75.
        EXPECT_DOUBLE_EQ(w.find("settingsScreen/musicSlider/slider")->x(), 347 * c.music) << c.json;
        EXPECT_DOUBLE_EQ(w.find("settingsScreen/effectsSlider/slider")->x(), 347 * c.effects) << c.json;
        // The value in force is also written back, so a bad one is gone from the store afterwards.
        EXPECT_EQ(w.store().getNumber("musicVolume"), c.music) << c.json;
        EXPECT_EQ(w.store().getInt("quality"), c.quality) << c.json;
        // An empty text means that the case makes no claim about the trace.
        if (*c.traceStart) {
            EXPECT_NE(w.traceStarting(c.traceStart), "") << c.json;
        }
    }
}

TEST(Settings, TheMusicsFirstPlaybackRunsAtTheFullStoredVolume) {
    for (double stored : {0.6, 0.0}) {
        TempDir dir;
        writeStore(dir.path(), R"({"musicVolume": )" + std::to_string(stored) + "}");
        Panel w(dir.path());
        w.frames(5);
        std::vector<PlaybackRecord> music;
        for (const auto& r : dynamic_cast<HeadlessSound&>(*w.rt().services().sound).records())
            if (r.asset == "Music") music.push_back(r);
        ASSERT_EQ(music.size(), 1u) << stored;
        EXPECT_DOUBLE_EQ(music[0].gain, stored);  // from its very start: a stored 0 is never heard
        // It changes only to duck under a spoken prompt and back.
        for (const auto& change : music[0].gainChanges)
            EXPECT_TRUE(change.gain == stored || change.gain == stored * Sounds::DuckedMusic) << stored << " " << change.gain;
    }
}

TEST(Settings, ATapOnASlidersTrackMovesItsKnobThereAndADragGoesOnFromThere) {
    struct Case {
        const char* slider;
        double along;  // where the track is tapped, from its start
        double volume;
    } cases[] = {{"musicSlider", 86.75, 0.25}, {"effectsSlider", 0, 0}, {"effectsSlider", 347, 1}};
    for (const auto& c : cases) {
        Panel w;
        auto holder = w.findAs<Container>(std::string("settingsScreen/") + c.slider);
        auto knob = holder->child("slider");
        knob->setX(173.5);
        Point p = holder->localToGlobal({c.along, 0});
        w.down(p.x, p.y);
        double& volume = std::string(c.slider) == "musicSlider" ? Sounds::musicVolume : Sounds::effectsVolume;
        EXPECT_DOUBLE_EQ(knob->x(), c.along) << c.slider << " at " << c.along;
        EXPECT_DOUBLE_EQ(volume, c.volume) << c.slider << " at " << c.along;
        EXPECT_TRUE(w.panel()->dragging);
        w.move(holder->localToGlobal({173.5, 0}).x, p.y);
        EXPECT_DOUBLE_EQ(knob->x(), 173.5);
        w.up(p.x, p.y);
        EXPECT_FALSE(w.panel()->dragging);
    }
}

TEST(Settings, AKnobDraggedPastEitherEndGivesVolumeZeroOrOneAndStaysOnItsLine) {
    struct Case {
        const char* slider;
        double toX, toY;
        double volume;
    } cases[] = {{"musicSlider", -200, 600, 0}, {"musicSlider", 1500, 20, 1}, {"effectsSlider", 20, 100, 0},
                 {"effectsSlider", 2000, 700, 1}};
    for (const auto& c : cases) {
        Panel w;
        auto knob = w.find(std::string("settingsScreen/") + c.slider + "/slider");
        // The knob starts at 347, which is already volume 1. Without this the cases ending at 1
        // would pass even if dragging did nothing.
        if (c.volume == 1) knob->setX(100);  // start away from the end it goes to
        Point p = w.centreOf(*knob);
        w.down(p.x, p.y);
        EXPECT_TRUE(w.panel()->dragging);
        w.move((p.x + c.toX) / 2, (p.y + c.toY) / 2);
        // The pointer ends beyond the line's end and off its height, so both the clamp to 0..347
        // and the fixed y of 0 are tested.
        w.move(c.toX, c.toY);
        // A reference to the live volume, so the checks after the release read its value at that
        // time.
        double& volume = std::string(c.slider) == "musicSlider" ? Sounds::musicVolume : Sounds::effectsVolume;
        EXPECT_DOUBLE_EQ(volume, c.volume) << c.slider << " to " << c.toX;
        EXPECT_DOUBLE_EQ(knob->x(), 347 * c.volume);
        EXPECT_DOUBLE_EQ(knob->y(), 0);
        // The store is up to date while the knob is still held; saving does not wait for the
        // release.
        EXPECT_EQ(w.store().getNumber(std::string(c.slider) == "musicSlider" ? "musicVolume" : "effectsVolume"),
                  c.volume);
        w.up(c.toX, c.toY);
        EXPECT_FALSE(w.panel()->dragging);
        // 173.5 is half of 347, so a panel still following the knob would set the volume to 0.5.
        knob->setX(173.5);  // no longer followed
        w.frame();
        EXPECT_DOUBLE_EQ(volume, c.volume);
    }
}

TEST(Settings, QualityThreeIsInForceAtOnceAndAfterARestart) {
    TempDir dir;
    {
        // The inner block destroys the first app before the second starts on the same directory,
        // which is what makes this a restart.
        Panel w(dir.path());
        w.tap(*w.find("settingsScreen/quality_3"));
        EXPECT_EQ(w.playCount("ButtonSound"), 1);
        EXPECT_EQ(w.rt().stage().quality(), 3);
        EXPECT_EQ(Data::quality, 3);
        EXPECT_EQ(w.frameOf("quality_3"), 2);
        EXPECT_EQ(w.frameOf("quality_2"), 1);
        EXPECT_EQ(w.frameOf("quality_1"), 1);
    }
    Panel again(dir.path());
    EXPECT_EQ(again.rt().stage().quality(), 3);
    EXPECT_EQ(again.frameOf("quality_3"), 2);
}

// Here frame 1 is the lit star and frame 2 the dark one, the reverse of the quality buttons. A
// choice of 2 leaves star 2 lit and darkens star 3. The rating is not put in the store, which is
// why a new start shows all five lit.
TEST(Settings, StarsFollowTheChoiceAndAreAllLitAgainAtEveryStart) {
    TempDir dir;
    {
        Panel w(dir.path());
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(w.frameOf("star_" + std::to_string(n)), 1) << n;
        w.tap(*w.find("settingsScreen/star_2"));
        EXPECT_EQ(Data::rating, 2);
        EXPECT_EQ(w.frameOf("star_2"), 1);
        EXPECT_EQ(w.frameOf("star_3"), 2);
        EXPECT_FALSE(w.store().has("rating"));
        EXPECT_EQ(w.playCount("ButtonSound"), 0);  // stars are silent
    }
    Panel again(dir.path());
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(again.frameOf("star_" + std::to_string(n)), 1) << n;
}

TEST(Settings, VolumesChosenByDragAreKeptAcrossARestart) {
    TempDir dir;
    {
        Panel w(dir.path());
        auto knob = w.find("settingsScreen/effectsSlider/slider");
        Point p = w.centreOf(*knob);
        w.down(p.x, p.y);
        // The knob starts at 347 and goes 260.25 to the left, to 86.75, and 86.75 / 347 is 0.25.
        // The pointer sums are not exact in floating point, hence the tolerance.
        w.move(p.x - 347 * 0.75, p.y);
        w.up(p.x - 347 * 0.75, p.y);
        EXPECT_NEAR(Sounds::effectsVolume, 0.25, 1e-9);
    }
    Panel again(dir.path());
    EXPECT_NEAR(Sounds::effectsVolume, 0.25, 1e-9);
    EXPECT_NEAR(again.find("settingsScreen/effectsSlider/slider")->x(), 347 * 0.25, 1e-9);
}

}  // namespace
}  // namespace pv::test
