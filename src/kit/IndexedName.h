// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// IndexedName: art children named by a prefix, an underscore and a number from 1
// ("holder_3", "play_7"), and the care games' two-number names ("move_1_7"). The number is
// the text after the first "_": "my_holder_3" has none, since "holder_3" is not a number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pv {

namespace IndexedName {

// "holder_3" -> 3; nullopt when the text after the first "_" is not a plain number.
std::optional<int> number(const std::string& name);
// "move_1_7" -> {1, 7}: every "_"-separated part after the prefix, each a plain number;
// empty when any part is not one (or there is none).
std::vector<int> numbers(const std::string& name);
// prefix + "_" is not added: make("holder_", 3) -> "holder_3".
std::string make(const std::string& prefix, int n);

}  // namespace IndexedName

}  // namespace pv
