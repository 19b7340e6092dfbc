// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Writes small WAV files for the sound tests into a fresh art folder (<dir>/sounds/).
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace pv::test {

inline void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
inline void put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

struct WavSpec {
    int rate = 22050;
    int channels = 1;
    std::uint32_t frames = 11025;  // 500 ms at 22.05 kHz
    std::string extraChunk;        // a chunk placed before "fmt " (raw id + body)
    std::int16_t constant = 0;     // every sample this value (0: a quiet sine)
};

// 16-bit PCM.
inline std::string wavBytes(const WavSpec& w) {
    std::string fmt;
    put16(fmt, 1);
    put16(fmt, std::uint16_t(w.channels));
    put32(fmt, std::uint32_t(w.rate));
    put32(fmt, std::uint32_t(w.rate * w.channels * 2));
    put16(fmt, std::uint16_t(w.channels * 2));
    put16(fmt, 16);
    std::string data;
    for (std::uint32_t i = 0; i < w.frames; ++i) {
        auto v = w.constant ? w.constant : std::int16_t(3000 * std::sin(i * 0.05));
        for (int c = 0; c < w.channels; ++c) put16(data, std::uint16_t(v));
    }
    std::string body = "WAVE";
    if (!w.extraChunk.empty()) {
        body += w.extraChunk.substr(0, 4);
        std::string extra = w.extraChunk.substr(4);
        put32(body, std::uint32_t(extra.size()));
        body += extra;
        if (extra.size() % 2) body.push_back('\0');
    }
    body += "fmt ";
    put32(body, std::uint32_t(fmt.size()));
    body += fmt;
    body += "data";
    put32(body, std::uint32_t(data.size()));
    body += data;
    std::string file = "RIFF";
    put32(file, std::uint32_t(body.size()));
    return file + body;
}

// A temporary art folder, removed at the end of the test.
class ArtDir {
public:
    ArtDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "posy-sound-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        path_ = mkdtemp(buf.data());
        std::filesystem::create_directories(path_ / "sounds");
    }
    ~ArtDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    // The file of a sound asset: <dir>/sounds/<asset>.wav.
    std::string soundFile(const std::string& asset) const { return path() + "/sounds/" + asset + ".wav"; }
    void writeRaw(const std::string& asset, const std::string& bytes) const {
        std::ofstream(soundFile(asset), std::ios::binary) << bytes;
    }
    void write(const std::string& asset, const WavSpec& w = {}) const { writeRaw(asset, wavBytes(w)); }
    // An asset of the given length at 16 kHz mono (whole milliseconds are whole frames).
    void writeMs(const std::string& asset, double ms) const {
        WavSpec w;
        w.rate = 16000;
        w.frames = std::uint32_t(std::lround(ms * w.rate / 1000.0));
        write(asset, w);
    }

private:
    std::filesystem::path path_;
};

}  // namespace pv::test
