// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "host/AdSimulator.h"

namespace pv {
namespace {

TEST(TrackingSimulator, AnswersPerMode) {
    using S = TrackingAuthorisationStatus;
    struct Case {
        TrackingMode mode;
        bool supported;
        int answers;
        S status;
        const char* identifier;
        bool limited;
    } cases[] = {
        {TrackingMode::Absent, false, 0, S::NotDetermined, "", true},
        {TrackingMode::Authorised, true, 1, S::Authorised, TrackingSimulator::SimulatedIdentifier, false},
        {TrackingMode::Denied, true, 1, S::Denied, TrackingSimulator::ZeroIdentifier, true},
    };
    for (auto& c : cases) {
        Runtime rt;
        TrackingSimulator t(rt, c.mode);
        const char* name = trackingModeName(c.mode);
        EXPECT_EQ(t.isSupported(), c.supported) << name;
        EXPECT_EQ(t.version().empty(), !c.supported) << name;
        std::vector<S> answers;
        std::vector<AdvertisingId> ids;
        t.authorisationCompleted.subscribe([&](S s) { answers.push_back(s); });
        t.advertisingIdReceived.subscribe([&](AdvertisingId id) { ids.push_back(id); });
        t.requestAuthorisation();
        EXPECT_TRUE(answers.empty()) << name;
        rt.advanceTime(0.5);
        ASSERT_EQ(int(answers.size()), c.answers) << name;
        EXPECT_EQ(t.status(), c.status) << name;
        // Absent mode gives no answer, so there is no element 0 to compare.
        if (c.answers) {
            EXPECT_EQ(answers[0], c.status) << name;
        }
        t.requestAdvertisingId();
        rt.advanceTime(0.1);
        // Denied still delivers an id, marked as limited; only the unsupported mode delivers none,
        // which leaves the last two columns of its row unused.
        ASSERT_EQ(int(ids.size()), c.supported ? 1 : 0) << name;
        if (!ids.empty()) {
            EXPECT_EQ(ids[0].identifier, c.identifier) << name;
            EXPECT_EQ(ids[0].isLimitAdTrackingEnabled, c.limited) << name;
        }
    }
}

}  // namespace
}  // namespace pv
