// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/audio/SoundAssets.h"

#include "engine/audio/OggInfo.h"
#include "engine/base/Trace.h"

namespace pv {

SoundAssets::SoundAssets(std::string artDir) : artDir_(artDir), soundsDir_(std::move(artDir) + "/sounds/") {}

namespace {

// "voices/<lang>/<key>": a language code and a voice key, nothing that climbs or hides.
bool isVoiceAsset(const std::string& asset) {
    if (asset.rfind("voices/", 0) != 0) return false;
    const std::size_t slash = asset.find('/', 7);
    if (slash == std::string::npos || slash == 7 || slash > 13) return false;
    const std::string lang = asset.substr(7, slash - 7), key = asset.substr(slash + 1);
    return lang.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos &&
           !key.empty() && key.size() <= 80 && key.front() != '-' &&
           key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
}

}  // namespace

std::string SoundAssets::pathOf(const std::string& asset) const {
    if (isVoiceAsset(asset)) return artDir_ + "/" + asset + ".ogg";
    // Asset names are file stems: no directories, no hidden files.
    if (asset.empty() || asset.front() == '.' ||
        asset.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return {};
    return soundsDir_ + asset + ".wav";
}

std::optional<WavInfo> SoundAssets::info(const std::string& asset, std::string* why) const {
    auto it = cache_.find(asset);
    if (it == cache_.end()) {
        const std::string path = pathOf(asset);
        auto read = path.empty()             ? std::variant<WavInfo, WavError>(WavError{"not a valid asset name"})
                    : isVoiceAsset(asset) ? readOggInfo(path)
                                          : readWavInfo(path);
        it = cache_.emplace(asset, std::move(read)).first;
    }
    if (auto* w = std::get_if<WavInfo>(&it->second)) return *w;
    if (why) *why = std::get<WavError>(it->second).message;
    return std::nullopt;
}

std::optional<WavInfo> SoundAssets::infoOrTrace(const std::string& asset, Trace& trace) const {
    std::string why;
    auto w = info(asset, &why);
    if (!w) trace.line("sound: cannot play \"" + asset + "\": " + why);
    return w;
}

double SoundAssets::lengthMs(const std::string& asset) const {
    auto w = info(asset);
    return w ? w->lengthMs() : 0;
}

}  // namespace pv
