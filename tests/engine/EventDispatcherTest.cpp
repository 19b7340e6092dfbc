// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"

using namespace pv;

namespace {

TEST(EventDispatcher, ChangesDuringADispatchAreSafe) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference, and assigned before
    // the dispatch that cancels it.
    Subscription second;
    d.addListener("go", [&](Event&) {
        log.push_back("first");
        second.cancel();  // removed during the dispatch: not called any more
        d.addListener("go", [&](Event&) { log.push_back("added"); });  // called from the next one
    });
    second = d.addListener("go", [&](Event&) { log.push_back("second"); });
    auto once = d.addListenerOnce("go", [&](Event&) { log.push_back("once"); });
    d.dispatchEvent("go");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "once"}));
    EXPECT_FALSE(once.active());
    EXPECT_FALSE(second.active());
    log.clear();
    d.dispatchEvent("go");
    // "first" runs again and adds one more "added" listener, which would wait for a third
    // dispatch, so the name appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    d.dispatchEvent("other");
    EXPECT_EQ(log.size(), 2u);
}

TEST(EventDispatcher, DestroyedDuringItsOwnDispatch) {
    auto d = std::make_unique<EventDispatcher>();
    int after = 0;
    auto sub = d->addListener("go", [&](Event&) { d.reset(); });
    d->addListener("go", [&](Event&) { ++after; });
    d->dispatchEvent("go");
    EXPECT_EQ(d, nullptr);
    // The second listener must not run once the first has destroyed the dispatcher.
    EXPECT_EQ(after, 0);
    sub.cancel();  // the dispatcher is gone: harmless
    EXPECT_FALSE(sub.active());
}

}  // namespace
