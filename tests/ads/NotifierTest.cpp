// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/events/Notifier.h"

namespace pv {
namespace {

TEST(Notifier, CallsSubscribersInOrderUntilCancelled) {
    Notifier<int, std::string> n;
    std::vector<std::string> calls;
    auto record = [&](const char* who, int v, const std::string& s) {
        std::string e = who;
        e += std::to_string(v);
        e += s;
        calls.push_back(e);
    };
    auto a = n.subscribe([&](int v, std::string s) { record("a", v, s); });
    auto b = n.subscribe([&](int v, std::string) { record("b", v, ""); });
    n.notify(3, "x");
    a.cancel();
    EXPECT_FALSE(a.active());
    n.notify(4, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a3x", "b3", "b4"}));
    EXPECT_EQ(n.subscriberCount(), 1u);
}

TEST(Notifier, ChangesDuringANotificationApplyFromTheNextOne) {
    Notifier<> n;
    int first = 0, second = 0, late = 0;
    Subscription secondSub;
    n.subscribe([&] {
        ++first;
        secondSub.cancel();                 // cancelled before its turn: not called
        n.subscribe([&] { ++late; });       // added: called from the next notification
    });
    secondSub = n.subscribe([&] { ++second; });
    n.notify();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    n.notify();
    // The second notify() runs the first handler again, which adds another late subscriber. Only
    // the one added in the first round runs now, hence 1 and not 2.
    EXPECT_EQ(late, 1);
}

TEST(Notifier, SubscriberMayDestroyTheNotifierAndCancelLater) {
    auto n = std::make_unique<Notifier<>>();
    int after = 0;
    // Destroys the notifier from inside its own notify(), so delivery has to stop there: the
    // handler subscribed next is not called.
    auto sub = n->subscribe([&] { n.reset(); });
    n->subscribe([&] { ++after; });
    n->notify();
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(after, 0);
    sub.cancel();  // the notifier is gone: harmless
}

TEST(Notifier, CallerDeduplicatesByKeepingItsSubscription) {
    // The advert facade re-subscribes on every "loaded" but must not double its handlers.
    Notifier<> shown;
    Subscription onShown;
    int calls = 0;
    for (int loadedTimes = 0; loadedTimes < 3; ++loadedTimes)
        if (!onShown.active()) onShown = shown.subscribe([&] { ++calls; });
    shown.notify();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pv
