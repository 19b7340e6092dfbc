// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/base/Trace.h"

#include <algorithm>
#include <cstdio>

namespace pv {

void Trace::line(const std::string& text) {
    lines_.push_back(text);
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

bool Trace::contains(const std::string& exactLine) const {
    return std::find(lines_.begin(), lines_.end(), exactLine) != lines_.end();
}

}  // namespace pv
