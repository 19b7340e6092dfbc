// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ChildLookups: an observer told of every look-up of a child by name (Container::child), so
// that a test can compare what the code looks up in the art with what its art contract
// declares. A running app sets none. The observer is the current thread's.
#pragma once

#include <string>

namespace pv {

class Container;
class DisplayObject;

class ChildLookupObserver {
public:
    virtual ~ChildLookupObserver() = default;
    // `found` is the child, or nullptr when `in` has none of that name.
    virtual void lookedUp(const Container& in, const std::string& name, const DisplayObject* found) = 0;
};

namespace childLookups {
ChildLookupObserver* observer();
// Sets the observer (nullptr: none); returns the one set before.
ChildLookupObserver* setObserver(ChildLookupObserver* observer);
}  // namespace childLookups

}  // namespace pv
