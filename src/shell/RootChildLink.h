// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// RootChildLink: a child of the root clip, found by name the first time it is needed and then
// kept. Held weakly: the child belongs to the root clip (and may own the object that holds
// the link, as the settings panel owns its Done button).
#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"

namespace pv {

class RootChildLink {
public:
    explicit RootChildLink(std::string name) : name_(std::move(name)) {}

    // The child, looked up from the root clip of `from` unless it is already held.
    DisplayObjectPtr get(const DisplayObject& from);

private:
    std::string name_;
    std::weak_ptr<DisplayObject> child_;
};

}  // namespace pv
