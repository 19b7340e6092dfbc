// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Stacking order of a container's children: every way of placing and moving them.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"

namespace pv {
namespace {

std::shared_ptr<Shape> named(const std::string& name) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    return s;
}

// The children's names, bottom first.
std::string order(const Container& c) {
    std::string names;
    for (const DisplayObjectPtr& child : c.children()) names += child->name();
    return names;
}

TEST(Container, ChildrenAreStackedAddedAtMovedSwappedAndRemoved) {
    Container c;
    auto a = named("a"), b = named("b"), d = named("d");
    c.addChild(a);
    c.addChild(b);
    c.addChildAt(named("x"), 1);
    c.addChildAt(d, 99);  // past the end: on top
    EXPECT_EQ(order(c), "axbd");

    c.setChildIndex(a.get(), 2);
    EXPECT_EQ(order(c), "xbad");
    c.swapChildren(d.get(), c.child("x").get());
    EXPECT_EQ(order(c), "dbax");
    Shape stranger;
    c.swapChildren(a.get(), &stranger);  // not a child: nothing moves
    c.swapChildren(a.get(), a.get());
    EXPECT_EQ(order(c), "dbax");

    EXPECT_EQ(c.removeChild(b.get()), b);
    EXPECT_EQ(c.removeChild(b.get()), nullptr);
    EXPECT_EQ(c.removeChildAt(0), d);
    EXPECT_EQ(order(c), "ax");
    EXPECT_EQ(c.childIndex(c.child("x").get()), 1);
    EXPECT_EQ(c.childIndex(b.get()), -1);
}

}  // namespace
}  // namespace pv
