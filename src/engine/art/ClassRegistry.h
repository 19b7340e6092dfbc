// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Maps the class names of art symbols to factories.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"

namespace pv {

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Clip>(const ClipInit&)>;

    // Registering a name again replaces its earlier factory.
    void add(const std::string& className, Factory f) { factories_[className] = std::move(f); }
    // Registers T, constructed as T(const ClipInit&).
    template <class T>
    void add(const std::string& className) {
        add(className, [](const ClipInit& init) { return std::make_shared<T>(init); });
    }
    bool has(const std::string& className) const { return factories_.count(className) != 0; }
    // The pointer leads into the map: adding other names leaves it valid, and adding the same name
    // again changes the factory behind it.
    const Factory* find(const std::string& className) const {
        auto it = factories_.find(className);
        return it == factories_.end() ? nullptr : &it->second;
    }
    // Names come in the map's sorted order. An empty registry gives an empty list, which the art
    // loader's knownClasses takes as accepting any class.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (auto& [k, v] : factories_) n.push_back(k);
        return n;
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace pv
