// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Pieces of messages about outside input: a value shown cut to a readable length with its
// control characters escaped (a message must stay one readable line, whatever it quotes),
// and a byte offset as a line and a column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace pv {

// The text in double quotes; '"', '\\' and control characters escaped (\n, \t, \x01), and
// past maxBytes cut at a character's start, followed by "... (N bytes)".
std::string shownText(std::string_view text, std::size_t maxBytes = 60);

// The same without the quotes (a '"' stays as it is), for text a message shows bare: a
// script's line, a path.
std::string cutText(std::string_view text, std::size_t maxBytes = 160);

// Line and column (both from 1; a column counts bytes) of the byte at offset `byte` (from 0).
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t byte);
// The same as a message says it: "line 3, column 7".
std::string lineColumn(std::string_view text, std::size_t byte);

}  // namespace pv
