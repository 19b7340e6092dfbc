// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Sound effects (gains, slots, stopChannel) and the music clip's volume rules, on the
// headless sound backend's records.
#include <gtest/gtest.h>

#include <functional>

#include "kit/Sounds.h"
#include "shell/MainClass.h"
#include "shell/MusicHandler.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

struct Effect {
    void (*play)(Runtime*);
    const char* asset;
    double factor;
    bool buttonSlot;
};

// Only the button sound has a slot of its own; all the others share panelSC, so each of them
// replaces the channel kept by the one before. A new effect needs a row here to be covered.
const Effect Effects[] = {
    {Sounds::playButtonSound, "ButtonSound", 1, true}, {Sounds::playPanelSound, "PanelSound", 1, false},
    {Sounds::playPocSound, "Poc", 5, false},           {Sounds::playBellSound, "Bell", 0.5, false},
    {Sounds::scratch, "ScratchSound", 1, false},       {Sounds::shovel, "ShovelSound", 1, false},
    {Sounds::shower, "ShowerSound", 0.5, false},       {Sounds::showerlong, "ShowerLongSound", 0.5, false},
    {Sounds::detergent, "DetergentSound", 1, false},   {Sounds::cloth, "ClothSound", 1, false},
    {Sounds::doorOpen, "DoorOpenSound", 1, false},     {Sounds::doorClose, "DoorCloseSound", 1, false},
    {Sounds::washingMachine, "WashingSound", 1, false}, {Sounds::tray, "TraySound", 1, false},
    {Sounds::pinsClick, "PinsSound", 1, false},        {Sounds::sparkle, "SparkleSound", 1, false},
    {Sounds::wrong, "WrongSound", 1, false},
};

TEST(Sounds, EachEffectPlaysItsAssetOnceAtItsFactorIntoItsSlot) {
    for (double volume : {1.0, 0.4}) {
        World w;
        Sounds::effectsVolume = volume;
        for (const Effect& e : Effects) {
            e.play(&w.rt());
            const auto& last = w.sound().records().back();
            EXPECT_EQ(last.asset, e.asset);
            EXPECT_DOUBLE_EQ(last.gain, volume * e.factor) << e.asset;
            EXPECT_LE(last.loops, 1) << e.asset;
            EXPECT_EQ(last.startMs, 0) << e.asset;
            const SoundChannelPtr& slot = e.buttonSlot ? Sounds::buttonSC : Sounds::panelSC;
            ASSERT_TRUE(slot) << e.asset;
            EXPECT_EQ(slot->asset(), e.asset);
        }
    }
}

TEST(Sounds, TheMultiplierScalesEveryEffect) {
    World w;
    Sounds::effectsVolMultiplier = 2;
    Sounds::effectsVolume = 0.5;
    Sounds::playPocSound(&w.rt());
    EXPECT_DOUBLE_EQ(w.sound().records().back().gain, 5);
}

TEST(Sounds, TheGainIsFixedWhenAnEffectStarts) {
    World w;
    Sounds::playPanelSound(&w.rt());
    Sounds::effectsVolume = 0;
    Sounds::playBellSound(&w.rt());
    const auto& r = w.sound().records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].gain, 1);
    EXPECT_TRUE(r[0].gainChanges.empty());
    EXPECT_EQ(r[1].gain, 0);
}

TEST(Sounds, StopChannelStopsOnlyTheLatestEffectOtherThanAButtonSound) {
    World w;
    Sounds::stopChannel();  // nothing started yet: nothing happens
    Sounds::washingMachine(&w.rt());
    Sounds::detergent(&w.rt());
    Sounds::playButtonSound(&w.rt());
    Sounds::stopChannel();
    const auto& r = w.sound().records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].outcome, PlaybackRecord::Outcome::Playing);
    EXPECT_EQ(r[1].outcome, PlaybackRecord::Outcome::Stopped);
    EXPECT_EQ(r[2].outcome, PlaybackRecord::Outcome::Playing);
}

TEST(Sounds, AnEffectThatCannotPlayLeavesItsSlotEmpty) {
    World w;
    Sounds::playPanelSound(&w.rt());
    std::filesystem::remove(w.artDir() / "sounds" / "Bell.wav");
    Sounds::playBellSound(&w.rt());
    EXPECT_FALSE(Sounds::panelSC);
    Sounds::stopChannel();
    EXPECT_EQ(w.sound().records()[0].outcome, PlaybackRecord::Outcome::Playing);
}

// An app on frame 2 with no tick run yet, so that a test can set the music volume before the first
// tick starts the music.
struct MusicWorld : World {
    MusicWorld() {
        addRootArt();
        root = std::dynamic_pointer_cast<MainClass>(start());
        root->gotoAndStop(2);
        music = std::dynamic_pointer_cast<MusicHandler>(find("music_mc"));
    }
    std::shared_ptr<MainClass> root;
    std::shared_ptr<MusicHandler> music;
};

TEST(MusicHandler, FirstPlaybackAtFullVolumeThenEveryRepeatAtHalf) {
    MusicWorld w;
    ASSERT_TRUE(w.music);
    Sounds::musicVolume = 1;
    EXPECT_TRUE(w.playsOf("Music").empty());
    w.frame();  // this art has no settings panel to read the stored volumes: the first tick starts it
    auto plays = w.playsOf("Music");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].gain, 1);
    // The music lasts 5 s, so this advances 10.5 s: the first playback ends near 5 s, the second
    // near 10 s, and the third is still playing.
    w.seconds(MusicMs / 1000 * 2 + 0.5);
    plays = w.playsOf("Music");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].outcome, PlaybackRecord::Outcome::Ended);
    EXPECT_DOUBLE_EQ(plays[1].gain, 0.5);
    EXPECT_DOUBLE_EQ(plays[2].gain, 0.5);
    // The halved factor stays in the clip, so later repeats are not halved again.
    EXPECT_DOUBLE_EQ(w.music->musicTransform(), 0.5);
}

TEST(MusicHandler, AVolumeChangeDropsThePlayingMusicToHalfTheNewVolumeAtTheNextTick) {
    MusicWorld w;
    w.frame();
    Sounds::musicVolume = 0.6;
    // Setting the volume changes nothing by itself; the clip notices the difference on its next
    // tick and only then adjusts the channel.
    EXPECT_TRUE(w.playsOf("Music")[0].gainChanges.empty());
    w.frame();
    auto first = w.playsOf("Music")[0];
    ASSERT_EQ(first.gainChanges.size(), 1u);
    // Half of the new volume: 0.6 * 0.5 = 0.3, although this is still the first playback, which
    // began at full volume.
    EXPECT_DOUBLE_EQ(first.gainChanges[0].gain, 0.3);
    EXPECT_DOUBLE_EQ(w.music->currentVolume(), 0.6);
    w.frames(3);  // no further change while the volume stays
    EXPECT_EQ(w.playsOf("Music")[0].gainChanges.size(), 1u);
}

// Pausing mutes the whole output and leaves the music's own values alone. The clip thus sees no
// volume change, which would have dropped the first playback to half when the app came back.
TEST(MusicHandler, TheGlobalVolumeMutesWithoutTouchingTheMusicFields) {
    MusicWorld w;
    w.frame();
    w.rt().stage().dispatchEvent(events::Deactivate);
    EXPECT_EQ(w.sound().globalVolume(), 0);
    EXPECT_EQ(Sounds::musicVolume, 1);
    EXPECT_EQ(w.music->musicTransform(), 1);
    w.rt().stage().dispatchEvent(events::Activate);
    EXPECT_EQ(w.sound().globalVolume(), 1);
}

}  // namespace
}  // namespace pv::test
