// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Registrations (listeners, tick subscribers, tweens, delayed calls) kept in a vector that is
// walked while their callbacks run. An entry cancelled during a walk is only marked, so that
// indices stay valid, and erased once no walk is left. A dead entry is destroyed only after
// the vector is whole again: what its callback captured may reach back into the list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pv {

// Marks the entry with this id removed; erases it at once when no walk is under way.
template <class T>
void markRemoved(std::vector<T>& entries, std::uint64_t id, bool walking) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const T& e) { return e.id == id; });
    if (it == entries.end()) return;
    it->removed = true;
    if (walking) return;
    T dead = std::move(*it);
    entries.erase(it);
}

// Erases every entry marked removed.
template <class T>
void eraseMarked(std::vector<T>& entries) {
    std::vector<T> dead;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->removed) {
            dead.push_back(std::move(*it));
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pv
