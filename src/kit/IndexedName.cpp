// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/IndexedName.h"

namespace pv::IndexedName {

namespace {

// A plain decimal number of at most six digits (the art's numbers are small).
std::optional<int> plainNumber(const std::string& digits) {
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

}  // namespace

std::optional<int> number(const std::string& name) {
    std::size_t underscore = name.find('_');
    if (underscore == std::string::npos) return std::nullopt;
    // For "move_1_7" this passes "1_7", whose underscore is not a digit, so the result is nullopt.
    return plainNumber(name.substr(underscore + 1));
}

std::vector<int> numbers(const std::string& name) {
    std::vector<int> out;
    std::size_t start = name.find('_');
    if (start == std::string::npos) return out;
    while (start != std::string::npos) {
        std::size_t next = name.find('_', start + 1);
        auto n = plainNumber(name.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
        // One bad part discards the numbers already read: "move_1_x" gives an empty list, not {1}.
        if (!n) return {};
        out.push_back(*n);
        start = next;
    }
    return out;
}

std::string make(const std::string& prefix, int n) { return prefix + std::to_string(n); }

}  // namespace pv::IndexedName
