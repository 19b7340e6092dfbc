// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

#include "audio/WavFixture.h"
#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "host/HeadlessSound.h"

namespace pv {
namespace {

using Outcome = PlaybackRecord::Outcome;

class HeadlessSoundTest : public ::testing::Test {
protected:
    // The members, sound included, are built before this body runs, so the files appear after the
    // backend exists. The tests therefore rely on it looking assets up when asked, not when
    // constructed.
    HeadlessSoundTest() {
        art.writeMs("Half", 500);
        art.writeMs("Eighth", 125);
    }
    // Counts the Complete events of a channel.
    int* countEnds(const SoundChannelPtr& ch) {
        // A deque leaves its elements in place when it grows at the end, so the pointers held by
        // earlier listeners and tests stay valid. A vector could move them.
        auto* n = &ends.emplace_back(0);
        ch->addListener(events::Complete, [n](Event&) { ++*n; });
        return n;
    }
    // The order of these members matters: sound is built from rt and art.path(), and is destroyed
    // before both.
    test::ArtDir art;
    Runtime rt;
    HeadlessSound sound{rt, art.path()};
    std::deque<int> ends;
};

TEST_F(HeadlessSoundTest, ChannelEndsOnTheClockWithOneCompleteEvent) {
    auto ch = sound.play("Half");
    ASSERT_TRUE(ch);
    int* n = countEnds(ch);
    EXPECT_DOUBLE_EQ(sound.lengthMs("Half"), 500);
    // 0.375 and 0.125 are exact in binary, so the two steps add up to exactly 0.5 and the end is
    // reached without a rounding margin.
    rt.advanceTime(0.375);
    EXPECT_TRUE(ch->playing());
    EXPECT_EQ(*n, 0);
    rt.advanceTime(0.125);
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(*n, 1);
    rt.advanceTime(1);
    EXPECT_EQ(*n, 1);
    const auto& r = sound.records().at(0);
    EXPECT_EQ(r.asset, "Half");
    EXPECT_EQ(r.outcome, Outcome::Ended);
    EXPECT_DOUBLE_EQ(r.startTime, 0);
    EXPECT_DOUBLE_EQ(r.endTime, 0.5);
}

TEST_F(HeadlessSoundTest, LoopsAndStartPositionSetTheLength) {
    // The length is (500 ms - start) times the loop count, with the start position skipped in each
    // loop: {200, 2} gives 2 * 300 ms = 0.6 s. A negative start counts as 0, 0 loops count as one,
    // and a start past the end gives length 0 but still a channel.
    struct Case {
        double startMs;
        int loops;
        double seconds;
    } cases[] = {{0, 0, 0.5}, {0, 1, 0.5}, {0, 3, 1.5}, {200, 2, 0.6}, {-50, 1, 0.5}, {700, 4, 0}};
    for (auto& c : cases) {
        const double t0 = rt.clock().now();
        auto ch = sound.play("Half", c.startMs, c.loops, 1);
        ASSERT_TRUE(ch);
        // While a channel plays, endTime already holds the planned end, so it can be read before
        // the clock moves.
        EXPECT_DOUBLE_EQ(sound.records().back().endTime - t0, c.seconds)
            << "start " << c.startMs << " loops " << c.loops;
        rt.advanceTime(c.seconds);
        EXPECT_FALSE(ch->playing()) << "start " << c.startMs << " loops " << c.loops;
    }
}

TEST_F(HeadlessSoundTest, LargestLoopCountPlaysForYearsWithoutOverflow) {
    auto ch = sound.play("Half", 0, 2147483647, 0);
    ASSERT_TRUE(ch);
    const auto& r = sound.records().at(0);
    EXPECT_EQ(r.loops, 2147483647);
    // The largest int times 0.5 s is about 1.07e9 s, or 34 years. The product has to be formed in
    // floating point, and the 100 hours pumped below come nowhere near it.
    EXPECT_DOUBLE_EQ(r.endTime, 2147483647.0 * 0.5);
    for (int i = 0; i < 100; ++i) rt.advanceTime(3600);
    EXPECT_TRUE(ch->playing());
    EXPECT_EQ(sound.records().at(0).outcome, Outcome::Playing);
}

TEST_F(HeadlessSoundTest, GainsAreKeptPerChannelAndChangesRecorded) {
    auto loud = sound.play("Half", 0, 1, 5);
    auto quiet = sound.play("Half", 0, 1, 0.5);
    // NaN and negative gains become 0, while gains above 1 are kept as given, not capped.
    auto bad = sound.play("Half", 0, 1, std::nan(""));
    auto negative = sound.play("Half", 0, 1, -2);
    EXPECT_DOUBLE_EQ(loud->gain(), 5);
    EXPECT_DOUBLE_EQ(quiet->gain(), 0.5);
    EXPECT_DOUBLE_EQ(bad->gain(), 0);
    EXPECT_DOUBLE_EQ(negative->gain(), 0);
    rt.advanceTime(0.125);
    quiet->setGain(0.25);
    EXPECT_DOUBLE_EQ(quiet->gain(), 0.25);
    const auto& r = sound.records().at(1);
    // The record's gain stays at the value passed to play(); later changes go to gainChanges with
    // the clock time at which they were made.
    EXPECT_DOUBLE_EQ(r.gain, 0.5);
    ASSERT_EQ(r.gainChanges.size(), 1u);
    EXPECT_DOUBLE_EQ(r.gainChanges[0].time, 0.125);
    EXPECT_DOUBLE_EQ(r.gainChanges[0].gain, 0.25);
    EXPECT_TRUE(sound.records().at(0).gainChanges.empty());
}

TEST_F(HeadlessSoundTest, OverlappingChannelsEndIndependentlyAndStopOnlyEndsItsOwn) {
    auto a = sound.play("Half");
    rt.advanceTime(0.125);
    auto b = sound.play("Eighth");
    auto c = sound.play("Half");
    int* endsA = countEnds(a);
    int* endsB = countEnds(b);
    int* endsC = countEnds(c);
    EXPECT_EQ(sound.playingCount(), 3);

    b->stop();
    b->stop();  // twice is harmless
    EXPECT_FALSE(b->playing());
    EXPECT_TRUE(a->playing());
    EXPECT_TRUE(c->playing());
    rt.advanceTime(0.375);  // t = 0.5: a ends, c has 0.125 s left
    EXPECT_EQ(*endsA, 1);
    EXPECT_EQ(*endsC, 0);
    rt.advanceTime(0.125);
    EXPECT_EQ(*endsC, 1);
    EXPECT_EQ(*endsB, 0);  // stopped: no Complete
    c->stop();             // after its end: harmless

    const auto& r = sound.records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].outcome, Outcome::Stopped);
    // stop() replaces the planned end, 0.125 + 0.125 = 0.25, with the time of the stop.
    EXPECT_DOUBLE_EQ(r[1].endTime, 0.125);
    EXPECT_EQ(r[0].outcome, Outcome::Ended);
    EXPECT_EQ(r[2].outcome, Outcome::Ended);
    // Started at 0.125 and 0.5 s long: the stop of its neighbour does not shift its end.
    EXPECT_DOUBLE_EQ(r[2].endTime, 0.625);
}

TEST_F(HeadlessSoundTest, GlobalVolumeIsRecordedAndLeavesChannelGains) {
    auto ch = sound.play("Half", 0, 1, 0.8);
    rt.advanceTime(0.25);
    sound.setGlobalVolume(0);
    EXPECT_DOUBLE_EQ(sound.globalVolume(), 0);
    rt.advanceTime(0.1);
    sound.setGlobalVolume(1);
    // The global volume is kept apart from the channel's own gain, so going to 0 and back loses
    // nothing.
    EXPECT_DOUBLE_EQ(ch->gain(), 0.8);
    const auto& v = sound.globalVolumeChanges();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_DOUBLE_EQ(v[0].time, 0.25);
    EXPECT_DOUBLE_EQ(v[0].gain, 0);
    EXPECT_DOUBLE_EQ(v[1].gain, 1);
}

TEST_F(HeadlessSoundTest, MissingOrBrokenAssetGivesOneTraceLineAndNoChannel) {
    art.writeRaw("Broken", "RIFF....WAVEjunk");
    struct Case {
        const char* asset;
        const char* fault;
    } cases[] = {{"Nope", "cannot open"}, {"Broken", "Broken.wav"}, {"../Half", "not a valid asset name"}};
    for (auto& c : cases) {
        rt.trace().clear();
        EXPECT_EQ(sound.play(c.asset), nullptr) << c.asset;
        ASSERT_EQ(rt.trace().lines().size(), 1u) << c.asset;
        const auto& line = rt.trace().lines()[0];
        EXPECT_NE(line.find(std::string("\"") + c.asset + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
        EXPECT_FALSE(sound.hasAsset(c.asset));
        EXPECT_EQ(sound.lengthMs(c.asset), 0);
    }
    EXPECT_TRUE(sound.records().empty());
}

TEST_F(HeadlessSoundTest, CompleteHandlerThatReplaysWaitsForTheNextPump) {
    // The music pattern: each end starts the next playback. An asset of no length must
    // not make the end delivery spin.
    art.writeMs("Empty", 0);
    int plays = 0;
    // A std::function, captured by reference, lets the handler call start again; it has to outlive
    // the pumps below.
    std::function<void()> start = [&] {
        ++plays;
        auto ch = sound.play("Empty");
        ch->addListener(events::Complete, [&](Event&) { start(); });
    };
    start();
    rt.advanceTime(0.01);
    // One play from the direct call and one from the first end. The second playback is also due at
    // once, but its Complete is left for the next advanceTime(), so each pump adds one play.
    EXPECT_EQ(plays, 2);
    rt.advanceTime(0.01);
    EXPECT_EQ(plays, 3);
}

TEST_F(HeadlessSoundTest, UnheldChannelStillPlaysToItsEnd) {
    // The returned pointer is dropped at once, so the backend must keep the playback going by
    // itself.
    sound.play("Eighth");
    EXPECT_EQ(sound.playingCount(), 1);
    rt.advanceTime(0.125);
    EXPECT_EQ(sound.playingCount(), 0);
    EXPECT_EQ(sound.records().at(0).outcome, Outcome::Ended);
}

TEST(HeadlessSoundLifetime, BackendGoneBeforeItsRuntime) {
    test::ArtDir art;
    art.writeMs("Half", 500);
    Runtime rt;
    SoundChannelPtr ch;
    {
        // The inner scope destroys the backend while the channel and the runtime live on, so
        // neither the pump nor the channel's methods may rely on it still being there.
        HeadlessSound sound(rt, art.path());
        ch = sound.play("Half");
    }
    rt.advanceTime(1);  // the pump finds no backend
    ch->setGain(2);
    ch->stop();
    EXPECT_FALSE(ch->playing());
}

}  // namespace
}  // namespace pv
