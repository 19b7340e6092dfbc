// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/base/MessageText.h"

#include <algorithm>

namespace pv {

namespace {

// The escaped text up to its cut, and whether it was cut.
std::string escapedPrefix(std::string_view text, std::size_t maxBytes, bool quotes, bool& wasCut) {
    std::size_t cut = std::min(text.size(), maxBytes);
    // Not inside a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // Backing up never reaches the end of the text, so this stays true for every shortened text,
    // even one cut to nothing.
    wasCut = cut < text.size();
    std::string out;
    for (char ch : text.substr(0, cut)) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += quotes ? "\\\"" : "\"";
                break;
            case '\\':
                out += quotes ? "\\\\" : "\\";
                break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable; a control byte
                // such as 0x1b becomes \x1b.
                if (c < 0x20 || c == 0x7F) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    if (wasCut) out += "...";
    return out;
}

std::string sizeNote(std::string_view text) { return " (" + std::to_string(text.size()) + " bytes)"; }

}  // namespace

std::string shownText(std::string_view text, std::size_t maxBytes) {
    bool cut = false;
    // Built piece by piece: GCC 12 warns falsely about "\"" + std::string at -O3.
    std::string out(1, '"');
    out.append(escapedPrefix(text, maxBytes, true, cut));
    out.push_back('"');
    if (cut) out.append(sizeNote(text));
    return out;
}

std::string cutText(std::string_view text, std::size_t maxBytes) {
    bool cut = false;
    std::string out = escapedPrefix(text, maxBytes, false, cut);
    if (cut) out.append(sizeNote(text));
    return out;
}

std::pair<int, int> lineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t end = std::min(byte, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    return {line, static_cast<int>(end - lineStart) + 1};
}

std::string lineColumn(std::string_view text, std::size_t byte) {
    auto [line, column] = lineAndColumn(text, byte);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace pv
