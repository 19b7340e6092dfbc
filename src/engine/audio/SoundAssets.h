// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Where the sound assets live and what is known about them: <artDir>/sounds/<Name>.wav, and
// the spoken prompts "voices/<lang>/<key>" at <artDir>/voices/<lang>/<key>.ogg; their
// headers read once and remembered.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/audio/WavInfo.h"

namespace pv {

class Trace;

class SoundAssets {
public:
    explicit SoundAssets(std::string artDir);

    // The file of an asset ("" for a name that cannot be a file name).
    std::string pathOf(const std::string& asset) const;
    // The header of an asset, or nullopt with the reason in *why.
    std::optional<WavInfo> info(const std::string& asset, std::string* why = nullptr) const;
    // info() or one trace line "sound: ..." naming the asset and the fault.
    std::optional<WavInfo> infoOrTrace(const std::string& asset, Trace& trace) const;
    // Whether the asset's header reads, and the length of one play (0 when it does not).
    bool has(const std::string& asset) const { return info(asset).has_value(); }
    double lengthMs(const std::string& asset) const;

private:
    std::string artDir_;
    std::string soundsDir_;
    mutable std::map<std::string, std::variant<WavInfo, WavError>> cache_;
};

}  // namespace pv
