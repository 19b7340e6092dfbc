// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Container: a display object with children in stacking order (index 0 is the bottom).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace pv {

class Container : public DisplayObject {
public:
    Container();
    ~Container() override;

    // Adds on top (or at index), removing the child from any previous parent first.
    // Dispatches events::AddedToStage through the added subtree when this is on the stage.
    void addChild(DisplayObjectPtr child);
    void addChildAt(DisplayObjectPtr child, std::size_t index);
    // Removes and returns the child (nullptr if it is not a child). Does not end its scope:
    // only timeline removal and destruction do.
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(std::size_t index);
    void removeAllChildren();
    void setChildIndex(DisplayObject* child, std::size_t index);
    // Exchanges the places of two children; nothing happens unless both are children.
    void swapChildren(DisplayObject* a, DisplayObject* b);
    // Index of a child, or -1.
    int childIndex(const DisplayObject* child) const;
    bool contains(const DisplayObject* descendant) const;

    std::size_t numChildren() const { return children_.size(); }
    const DisplayObjectPtr& childAt(std::size_t i) const { return children_.at(i); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // Direct child by exact name, first in stacking order; nullptr when absent.
    DisplayObjectPtr child(const std::string& name) const;
    // Typed look-up: nullptr when absent or of another type.
    template <class T>
    std::shared_ptr<T> childAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(child(name));
    }

    // mouseChildren false: pointer hits on descendants are reported as hits on this object.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect contentBounds() const override { return {}; }
    bool isContainer() const override { return true; }
    void endScopes() override;
    Rect boundsWith(const Matrix& toSpace) const override;

    // Sends events::AddedToStage / RemovedFromStage to every object of a subtree, parent first.
    static void announceAddedToStage(DisplayObject& top);
    static void announceRemovedFromStage(DisplayObject& top);

protected:
    // Engine internal (timeline clips): the child list, for re-ordering in one pass. Callers
    // keep parent links right themselves.
    std::vector<DisplayObjectPtr>& childrenInternal() { return children_; }
    // Attaches a child that has no parent at an index, without any event.
    void attachInternal(DisplayObjectPtr child, std::size_t index);
    // Detaches a child without any event; returns it.
    DisplayObjectPtr detachInternal(DisplayObject* child);

private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace pv
