// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/Container.h"

#include <algorithm>

#include "engine/display/ChildLookups.h"
#include "engine/display/Stage.h"

namespace pv {

Container::Container() = default;

Container::~Container() {
    // Children may outlive the container through other owners, so their raw parent pointers are
    // cleared before they could dangle.
    for (auto& c : children_) c->setParentInternal(nullptr);
}

namespace {

// Walks depth first, parent before children. An object without a shared owner, such as one still
// in its constructor, is left out, but its children are still visited.
void collect(DisplayObject& o, std::vector<DisplayObjectPtr>& out) {
    if (auto sp = o.weak_from_this().lock()) out.push_back(sp);
    if (o.isContainer())
        for (auto& c : static_cast<Container&>(o).children()) collect(*c, out);
}

// Sends `type` to every object of a subtree, parent first; the objects are held, as
// listeners may change the tree.
void announce(DisplayObject& top, const char* type, bool onlyOnStage) {
    std::vector<DisplayObjectPtr> all;
    collect(top, all);
    for (auto& o : all) {
        if (onlyOnStage && !o->stage()) continue;  // a listener took it off again
        Event ev(type);
        ev.target = o.get();
        o->dispatchHere(ev);
    }
}

}  // namespace

void Container::announceAddedToStage(DisplayObject& top) { announce(top, events::AddedToStage, true); }

void Container::announceRemovedFromStage(DisplayObject& top) { announce(top, events::RemovedFromStage, false); }

void Container::attachInternal(DisplayObjectPtr child, std::size_t index) {
    child->setParentInternal(this);
    // An index past the end means on top: with 3 children, 9 becomes 3.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    markChanged();
}

DisplayObjectPtr Container::detachInternal(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Moved out before the erase, so the object survives even when the list was its last owner.
    DisplayObjectPtr held = std::move(*it);
    children_.erase(it);
    held->setParentInternal(nullptr);
    markChanged();
    return held;
}

void Container::addChild(DisplayObjectPtr child) {
    if (!child) return;
    addChildAt(child, child->parent() == this ? children_.size() - 1 : children_.size());
}

void Container::addChildAt(DisplayObjectPtr child, std::size_t index) {
    if (!child || child.get() == this) return;
    // An ancestor cannot become its own descendant.
    if (child->isContainer() && static_cast<Container*>(child.get())->contains(this)) return;
    if (child->parent() == this) {
        setChildIndex(child.get(), index);
        return;
    }
    // Both are read before the tree changes. A move between two parents on the stage therefore
    // sends neither event, and a move to a parent off the stage sends only the removal.
    bool wasOnStage = child->stage() != nullptr;
    bool willBeOnStage = stage() != nullptr;
    if (Container* old = child->parent()) {
        if (wasOnStage && !willBeOnStage) announceRemovedFromStage(*child);
        if (child->parent() == old) old->detachInternal(child.get());
    }
    if (child->parent()) return;  // a listener re-parented it meanwhile
    // Passed as a copy, since the announcement below still needs the child.
    attachInternal(child, index);
    if (!wasOnStage && willBeOnStage) announceAddedToStage(*child);
}

DisplayObjectPtr Container::removeChild(DisplayObject* child) {
    if (!child || child->parent() != this) return nullptr;
    // Keeps the object alive through the listeners and is still there to return when one of them
    // has already detached it.
    DisplayObjectPtr held = child->weak_from_this().lock();
    if (stage()) announceRemovedFromStage(*child);
    if (child->parent() != this) return held;
    DisplayObjectPtr out = detachInternal(child);
    return out ? out : held;
}

DisplayObjectPtr Container::removeChildAt(std::size_t index) {
    if (index >= children_.size()) return nullptr;
    return removeChild(children_[index].get());
}

void Container::removeAllChildren() {
    while (!children_.empty()) {
        std::size_t before = children_.size();
        removeChild(children_.back().get());
        if (children_.size() >= before) break;  // a listener put something back
    }
}

void Container::setChildIndex(DisplayObject* child, std::size_t index) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    DisplayObjectPtr held = std::move(*it);
    children_.erase(it);
    // The index counts the list without the child: moving A to 2 in A B C D gives B C A D.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(held));
    markChanged();
}

void Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = childIndex(a), ib = childIndex(b);
    if (ia < 0 || ib < 0 || ia == ib) return;
    std::swap(children_[static_cast<std::size_t>(ia)], children_[static_cast<std::size_t>(ib)]);
    markChanged();
}

int Container::childIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// Climbs the parent links from the descendant. An object contains itself; null gives false.
bool Container::contains(const DisplayObject* descendant) const {
    for (const DisplayObject* o = descendant; o; o = o->parent())
        if (o == this) return true;
    return false;
}

namespace {
thread_local ChildLookupObserver* lookupObserver = nullptr;
}  // namespace

ChildLookupObserver* childLookups::observer() { return lookupObserver; }

ChildLookupObserver* childLookups::setObserver(ChildLookupObserver* observer) {
    ChildLookupObserver* before = lookupObserver;
    lookupObserver = observer;
    return before;
}

DisplayObjectPtr Container::child(const std::string& name) const {
    DisplayObjectPtr found;
    for (auto& c : children_) {
        if (c->name() == name) {
            found = c;
            break;
        }
    }
    if (lookupObserver) lookupObserver->lookedUp(*this, name, found.get());
    return found;
}

void Container::endScopes() {
    DisplayObject::endScopes();
    // Copy: ending a scope may run code that changes the child list.
    auto kids = children_;
    for (auto& c : kids) c->endScopes();
}

Rect Container::boundsWith(const Matrix& toSpace) const {
    Rect r = DisplayObject::boundsWith(toSpace);
    // The child's own transform applies first, then toSpace. Visibility is not looked at, so
    // hidden children widen the box too.
    for (auto& c : children_) r = r.united(c->boundsWith(toSpace * c->localMatrix()));
    return r;
}

}  // namespace pv
