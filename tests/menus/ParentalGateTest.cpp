// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The grown-ups' gate in front of every link: shown on the shipped art, passed by tapping
// the numbers its words name, restarted by a wrong digit, cancelled without opening, and
// left out when the configuration switches it off.
#include <gtest/gtest.h>

#include "engine/display/TextField.h"
#include "kit/ParentalGate.h"
#include "menus/MenuFixture.h"
#include "menus/Mobile.h"

namespace pv::test {
namespace {

struct Gate : MenuWorld {
    explicit Gate(bool gateOn = true) : MenuWorld(MenuOptions{.parentalGate = gateOn}) { toHub(); }
    std::shared_ptr<ParentalGate> gate() { return ParentalGate::showing(rt()); }
    void tapKey(int digit) { tap(*find("parentalGate/key_" + std::to_string(digit))); }
    // The rate prompt's "Rate", as a child would tap it.
    void tapRate() {
        Mobile::instance()->showRate();
        tap(*find("rate_mc/rate"));
    }
};

TEST(ParentalGate, ARateTapAsksAGrownUpFirstAndTheRightNumbersOpenTheLink) {
    Gate w;
    w.tapRate();
    auto gate = w.gate();
    ASSERT_TRUE(gate);
    EXPECT_TRUE(w.opened().empty());
    // The question spells the answer in words on the shipped art.
    auto question = w.findAs<TextField>("parentalGate/question");
    ASSERT_TRUE(question);
    const auto answer = gate->answer();
    ASSERT_EQ(answer.size(), 3u);
    std::string words;
    for (int d : answer) words += (words.empty() ? "" : ", ") + std::string(ParentalGate::word(d));
    EXPECT_EQ(question->text(), words);
    // Taps on what lies beneath reach the gate, not the hub.
    w.tap(*w.find("levelSelect/buttons_mc/play_1"));
    EXPECT_EQ(w.root().currentLabel(), "LS");
    for (int i = 0; i < 2; ++i) w.tapKey(answer[i]);
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(w.findAs<Clip>("parentalGate/slot_2")->currentFrame(), 2);
    w.tapKey(answer[2]);
    EXPECT_FALSE(w.gate());
    ASSERT_EQ(w.opened().size(), 1u);
    EXPECT_EQ(w.opened()[0], "market://details?id=com.posyvale.games");
}

TEST(ParentalGate, AWrongDigitAsksANewQuestionAndCancellingOpensNothing) {
    Gate w;
    w.tapRate();
    auto gate = w.gate();
    ASSERT_TRUE(gate);
    const auto first = gate->answer();
    w.tapKey(first[0]);
    w.tapKey(first[1] % 9 + 1);  // not the second number
    EXPECT_EQ(w.findAs<Clip>("parentalGate/slot_1")->currentFrame(), 1);  // progress cleared
    ASSERT_TRUE(w.gate());
    EXPECT_EQ(w.gate()->answer().size(), 3u);
    w.tap(*w.find("parentalGate/close"));
    EXPECT_FALSE(w.gate());
    w.frames(3);
    EXPECT_TRUE(w.opened().empty());
}

TEST(ParentalGate, SwitchedOffTheLinkOpensAtOnce) {
    Gate w(false);
    w.tapRate();
    EXPECT_FALSE(w.gate());
    ASSERT_EQ(w.opened().size(), 1u);
}

}  // namespace
}  // namespace pv
