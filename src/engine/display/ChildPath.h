// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Paths of named children ("hint_mc/girl/holder_3"): the names between the slashes.
#pragma once

#include <string>
#include <vector>

namespace pv {

// The non-empty segments of a "/"-separated path ("/" and "" give none).
inline std::vector<std::string> splitChildPath(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

}  // namespace pv
