// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Every shipped sound asset reads as SDL reads it: the header reader's length (which ends
// headless channels) is the one a player hears.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/audio/WavInfo.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

TEST(ShippedSounds, HeaderLengthsMatchSdlsDecoding) {
    const fs::path dir = fs::path(POSY_ART_DIR) / "sounds";
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string path = entry.path().string();
        auto read = readWavInfo(path);
        ASSERT_TRUE(std::holds_alternative<WavInfo>(read)) << std::get<WavError>(read).message;
        const auto& info = std::get<WavInfo>(read);

        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &format, &buf, &len), nullptr) << path << ": " << SDL_GetError();
        const Uint32 frameBytes = format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
        EXPECT_EQ(info.frames, len / frameBytes) << path;
        EXPECT_EQ(info.sampleRate, format.freq) << path;
        EXPECT_EQ(info.channels, format.channels) << path;
        EXPECT_GT(info.lengthMs(), 0) << path;
        SDL_FreeWAV(buf);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace pv
