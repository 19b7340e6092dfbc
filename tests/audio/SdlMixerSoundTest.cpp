// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A smoke test of the SDL_mixer backend on SDL's "dummy" audio driver, which consumes
// samples in real time without a device.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "audio/WavFixture.h"
#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "host/HeadlessSound.h"
#include "host/SdlMixerSound.h"

namespace pv {
namespace {

// Pumps the runtime until pred holds or a few seconds of real time pass.
template <class Pred>
bool pumpUntil(Runtime& rt, Pred pred) {
    // The limit is in real time because the driver plays in real time, whatever the runtime's
    // clock says. A sound that fails to end gives false here and not a hung test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rt.advanceTime(0.005);
    }
    return true;
}

class SdlMixerSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is opened, so it must be set before open(). The last
        // argument, 1, replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        art.writeMs("Blip", 60);
        art.writeMs("Long", 3000);
        std::string why;
        sound = SdlMixerSound::open(rt, art.path(), &why);
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use sound
        // without checking it.
        ASSERT_TRUE(sound) << why;
    }
    test::ArtDir art;
    Runtime rt;
    std::unique_ptr<SdlMixerSound> sound;
};

TEST_F(SdlMixerSoundTest, PlaysToTheEndAndStops) {
    int ends = 0;
    auto blip = sound->play("Blip", 0, 2, 3);  // amplified, two plays
    ASSERT_TRUE(blip);
    blip->addListener(events::Complete, [&](Event&) { ++ends; });
    EXPECT_TRUE(blip->playing());
    EXPECT_DOUBLE_EQ(sound->lengthMs("Blip"), 60);
    ASSERT_TRUE(pumpUntil(rt, [&] { return ends == 1; }));
    EXPECT_FALSE(blip->playing());

    int longEnds = 0;
    // Starting at 500 ms leaves 2.5 s to play, so the channel can't reach its own end during the
    // short wait below.
    auto longOne = sound->play("Long", 500, 1, 0.5);
    ASSERT_TRUE(longOne);
    longOne->addListener(events::Complete, [&](Event&) { ++longEnds; });
    longOne->setGain(1.5);
    sound->setGlobalVolume(0);
    longOne->stop();
    EXPECT_FALSE(longOne->playing());
    // Gives the audio thread time to react to the stop before the pump, so that a Complete wrongly
    // raised by it would be counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rt.advanceTime(0.05);
    EXPECT_EQ(longEnds, 0);  // stopped: no Complete
    EXPECT_EQ(ends, 1);
}

// The loudest sample of the mixed output since the last reset, and the number of mixes.
std::atomic<int> outputPeak{0};
std::atomic<int> mixes{0};
// SDL_mixer calls this on the audio thread with the final mix, hence the atomics. len is in bytes
// and the samples are read as 16-bit, so there are len / 2 of them. Widening to int before abs()
// lets -32768 become 32768 without overflow. The peak is stored before mixes goes up, so a waiter
// that sees the new count also sees that peak.
void measurePeak(void*, Uint8* stream, int len) {
    auto* s = reinterpret_cast<const Sint16*>(stream);
    int peak = outputPeak.load();
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    outputPeak.store(peak);
    ++mixes;
}

// Waits (a few seconds at most) until the mixer has mixed n more buffers.
void waitForMixes(int n) {
    // The target is relative to the current count, which keeps running across tests. On a timeout
    // the function just returns, and the caller's expectations decide.
    const int target = mixes.load() + n;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixes.load() < target && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST_F(SdlMixerSoundTest, LargestLoopCountKeepsPlayingUntilStopped) {
    int ends = 0;
    // The largest int as loop count, at gain 0. It must neither overflow into a short playback nor
    // end after a few rounds.
    auto forever = sound->play("Blip", 0, 2147483647, 0);
    ASSERT_TRUE(forever);
    forever->addListener(events::Complete, [&](Event&) { ++ends; });
    Mix_SetPostMix(measurePeak, nullptr);
    waitForMixes(20);  // about half a second of output: several plays of the 60 ms asset
    // The hook is global to SDL_mixer, so it is removed before the test ends.
    Mix_SetPostMix(nullptr, nullptr);
    rt.advanceTime(0.01);
    EXPECT_TRUE(forever->playing());
    EXPECT_EQ(ends, 0);
    forever->stop();
    rt.advanceTime(0.01);
    EXPECT_EQ(ends, 0);
}

TEST_F(SdlMixerSoundTest, GainAndGlobalVolumeReachTheMixedOutput) {
    test::WavSpec flat;
    flat.rate = 44100;
    flat.frames = 44100 * 10;
    // With a constant sample the peak is simply gain * 1000: 3000 at gain 3, 500 at gain 0.5, and
    // 40000, clipped to 32767, at gain 40. Ten seconds of it outlast the four measurements.
    flat.constant = 1000;
    art.write("Flat", flat);
    auto ch = sound->play("Flat", 0, 1, 3);
    ASSERT_TRUE(ch);
    Mix_SetPostMix(measurePeak, nullptr);
    auto peakAfter = [](auto change) {
        change();
        waitForMixes(2);  // the mix under way when the gain changed is done
        outputPeak.store(0);
        waitForMixes(3);
        return outputPeak.load();
    };
    // The rows run in order on one channel and build on each other. The first changes nothing, as
    // gain 3 came from play(), and the last must restore the global volume that the third set to
    // 0.
    struct Case {
        const char* what;
        std::function<void()> change;
        int low, high;
    } cases[] = {
        {"gain 3", [] {}, 2900, 3100},
        {"gain 0.5", [&] { ch->setGain(0.5); }, 450, 550},
        {"global volume 0", [&] { sound->setGlobalVolume(0); }, 0, 0},
        {"global volume 1, gain 40 clips", [&] { sound->setGlobalVolume(1); ch->setGain(40); }, 32767, 32767},
    };
    for (auto& c : cases) {
        const int peak = peakAfter(c.change);
        // Non-fatal checks let the loop go on to the line that removes the hook.
        EXPECT_GE(peak, c.low) << c.what;
        EXPECT_LE(peak, c.high) << c.what;
    }
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(SdlMixerSoundTest, ManyOverlappingEffectsGetTheirOwnChannels) {
    std::vector<SoundChannelPtr> chans;
    // SDL_mixer starts with 8 mixing channels, so 40 sounds at once force the backend to allocate
    // more. At 3 s each, the first is still playing when the last one starts.
    for (int i = 0; i < 40; ++i) chans.push_back(sound->play("Long"));
    for (auto& c : chans) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->playing());
    }
    EXPECT_GE(sound->allocatedChannels(), 40);
    for (auto& c : chans) c->stop();
    rt.advanceTime(0.01);
    auto again = sound->play("Long");  // freed channels are reused
    ASSERT_TRUE(again);
    EXPECT_LE(sound->allocatedChannels(), 64);
}

TEST_F(SdlMixerSoundTest, MissingAssetAndStartPastTheEnd) {
    EXPECT_EQ(sound->play("Nothing"), nullptr);
    ASSERT_EQ(rt.trace().lines().size(), 1u);
    EXPECT_NE(rt.trace().lines()[0].find("\"Nothing\""), std::string::npos);

    int ends = 0;
    // Starting at 1000 ms in a 60 ms asset is not an error: play() returns a channel that ends at
    // the next pump, which leaves time to add the listener.
    auto late = sound->play("Blip", 1000);
    ASSERT_TRUE(late);
    late->addListener(events::Complete, [&](Event&) { ++ends; });
    EXPECT_EQ(ends, 0);  // never inside play()
    rt.advanceTime(0.001);
    EXPECT_EQ(ends, 1);
}

TEST(DeviceSound, FallsBackToTheHeadlessBackendWhenNoDeviceOpens) {
    // An unknown driver name makes opening the device fail. The environment belongs to the whole
    // process, so "dummy" is put back right after the call.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::ArtDir art;
    Runtime rt;
    auto sound = openDeviceSound(rt, art.path());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(sound);
    EXPECT_NE(dynamic_cast<HeadlessSound*>(sound.get()), nullptr);
    ASSERT_EQ(rt.trace().lines().size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the reason inside the parentheses
    // open.
    EXPECT_EQ(rt.trace().lines()[0].rfind("sound: no audio device (", 0), 0u) << rt.trace().lines()[0];
}

}  // namespace
}  // namespace pv
