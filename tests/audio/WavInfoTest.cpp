// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "audio/WavFixture.h"
#include "engine/audio/WavInfo.h"

namespace pv {
namespace {

TEST(WavInfo, ReadsFormatAndLength) {
    test::ArtDir dir;
    test::WavSpec stereo;
    stereo.rate = 44100;
    stereo.channels = 2;
    stereo.frames = 4410;
    stereo.extraChunk = "LIST" + std::string("odd");  // odd size: padded before "fmt "
    dir.write("Stereo", stereo);

    auto r = readWavInfo(dir.soundFile("Stereo"));
    ASSERT_TRUE(std::holds_alternative<WavInfo>(r)) << std::get<WavError>(r).message;
    const auto& info = std::get<WavInfo>(r);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.frames, 4410u);
    // 4410 frames at 44100 a second last 0.1 s, so 100 ms.
    EXPECT_DOUBLE_EQ(info.lengthMs(), 100.0);
}

TEST(WavInfo, BrokenFilesNameTheFileAndTheFault) {
    const std::string good = test::wavBytes({});
    std::string noData = good.substr(0, 36);  // RIFF header + fmt chunk only
    std::string zeroChannels = good;
    zeroChannels[22] = 0;
    zeroChannels[23] = 0;
    std::string shortFmt = good;
    shortFmt[16] = 8;  // fmt chunk claims 8 bytes
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"empty", "", "too short"},
        {"text", "hello, this is not a sound file", "not a RIFF/WAVE"},
        {"truncated", good.substr(0, good.size() - 100), "runs past the end"},
        {"noData", noData, "no data chunk"},
        {"zeroChannels", zeroChannels, "invalid format"},
        {"shortFmt", shortFmt, "format chunk too short"},
    };
    test::ArtDir dir;
    for (auto& c : cases) {
        dir.writeRaw(c.name, c.bytes);
        const std::string path = dir.soundFile(c.name);
        auto r = readWavInfo(path);
        ASSERT_TRUE(std::holds_alternative<WavError>(r)) << c.name;
        const auto& msg = std::get<WavError>(r).message;
        EXPECT_NE(msg.find(path), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.fault), std::string::npos) << c.name << ": " << msg;
    }
    // Something other than a file where a sound should be is named for what it is (a FIFO
    // is not opened, so nothing waits for a writer).
    std::filesystem::create_directory(dir.soundFile("Folder"));
    ASSERT_EQ(::mkfifo(dir.soundFile("Pipe").c_str(), 0600), 0);
    for (const char* odd : {"Folder", "Pipe"}) {
        auto r = readWavInfo(dir.soundFile(odd));
        ASSERT_TRUE(std::holds_alternative<WavError>(r)) << odd;
        EXPECT_NE(std::get<WavError>(r).message.find("not a regular file"), std::string::npos)
            << std::get<WavError>(r).message;
    }
    auto missing = readWavInfo(dir.soundFile("Nothing"));
    ASSERT_TRUE(std::holds_alternative<WavError>(missing));
    EXPECT_NE(std::get<WavError>(missing).message.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace pv
