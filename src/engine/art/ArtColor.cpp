// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtColor.h"

namespace pv {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parseArtColor(const std::string& text, Paint& out) {
    std::size_t n = text.size();
    if ((n != 4 && n != 7 && n != 9) || text[0] != '#') return false;
    std::uint32_t digits[8] = {};
    for (std::size_t i = 1; i < n; ++i) {
        int d = hexDigit(text[i]);
        if (d < 0) return false;
        digits[i - 1] = static_cast<std::uint32_t>(d);
    }
    // 17 is 0x11, so multiplying repeats a hex digit: 8 becomes 136, which is 0x88.
    if (n == 4) {
        // #rgb: each digit doubled (#f80 is #ff8800).
        out.color = (digits[0] * 17) << 16 | (digits[1] * 17) << 8 | (digits[2] * 17);
        out.alpha = 1;
        return true;
    }
    std::uint32_t rgb = 0;
    for (int i = 0; i < 6; ++i) rgb = rgb << 4 | digits[i];
    out.color = rgb;
    // The last two digits form one byte scaled to 0..1: "80" is 128 / 255, about 0.5.
    out.alpha = (n == 9) ? static_cast<double>(digits[6] << 4 | digits[7]) / 255.0 : 1.0;
    return true;
}

}  // namespace pv
