// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Reads what an Ogg Vorbis file says of its sound (channels, rate, length) from its first and
// last pages, without decoding it: the headless back end's lengths of voice files. A broken
// file gives an error naming the file and what is wrong.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/audio/WavInfo.h"

namespace pv {

// The sound's header as WavInfo holds it (16 bits a sample as decoded).
std::variant<WavInfo, WavError> readOggInfo(const std::string& path);
// The same from the file's bytes; path names it in messages.
std::variant<WavInfo, WavError> readOggInfo(const std::string& bytes, const std::string& path);

}  // namespace pv
