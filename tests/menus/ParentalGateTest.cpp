// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The grown-ups' gate in front of every link: shown on the shipped art, passed by tapping
// the numbers its words name, judged only when the answer is complete, locked for a growing
// pause by a wrong answer, cleared by a tap off the keypad, cancelled without opening, left
// out when the configuration switches it off, and never passed by a monkey of random taps or
// by hammering one key.
//
// POSY_GATE_MONKEY_TAPS and POSY_GATE_KEY_PRESSES set the monkey's taps and the presses of
// each key (short runs by default, for every ./test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "kit/ParentalGate.h"
#include "menus/MenuFixture.h"
#include "menus/Mobile.h"

namespace pv::test {
namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

struct Gate : MenuWorld {
    explicit Gate(bool gateOn = true) : MenuWorld(MenuOptions{.parentalGate = gateOn}) { toHub(); }
    std::shared_ptr<ParentalGate> gate() { return ParentalGate::showing(rt()); }
    void tapKey(int digit) { tap(*find("parentalGate/key_" + std::to_string(digit))); }
    void enter(const std::vector<int>& digits) {
        for (int d : digits) tapKey(d);
    }
    int slotsFilled() {
        int n = 0;
        for (int i = 1; i <= ParentalGate::Digits; ++i)
            n += findAs<Clip>("parentalGate/slot_" + std::to_string(i))->currentFrame() == 2;
        return n;
    }
    // The rate prompt's "Rate", as a child would tap it.
    void tapRate() {
        Mobile::instance()->showRate();
        tap(*find("rate_mc/rate"));
    }
    void waitSeconds(double s) { frames(static_cast<int>(s * 30) + 1); }
};

// An answer that differs from the question in its last digit only.
std::vector<int> wrongInTheLast(std::vector<int> answer) {
    answer.back() = answer.back() % 9 + 1;
    return answer;
}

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
    ASSERT_EQ(answer.size(), 4u);
    EXPECT_EQ(question->text(), ParentalGate::questionText(answer));
    EXPECT_EQ(ParentalGate::questionText({4, 1, 7, 2}), "four, one, seven, two");
    EXPECT_FALSE(w.find("parentalGate/wait")->visible());
    // Taps on what lies beneath reach the gate, not the hub.
    w.tap(*w.find("levelSelect/buttons_mc/play_1"));
    EXPECT_EQ(w.root().currentLabel(), "LS");
    for (int i = 0; i < 3; ++i) w.tapKey(answer[i]);
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(w.slotsFilled(), 3);
    w.tapKey(answer[3]);
    EXPECT_FALSE(w.gate());
    ASSERT_EQ(w.opened().size(), 1u);
    EXPECT_EQ(w.opened()[0], "market://details?id=com.posyvale.games");
}

TEST(ParentalGate, AnAnswerIsJudgedWhenCompleteAndAWrongOneLocksTheKeysForAPauseThatGrows) {
    Gate w;
    w.tapRate();
    const auto first = w.gate()->answer();
    // A wrong first digit tells nothing: the entry goes on, the question stays.
    w.tapKey(first[0] % 9 + 1);
    EXPECT_EQ(w.slotsFilled(), 1);
    EXPECT_EQ(w.gate()->answer(), first);
    EXPECT_FALSE(w.gate()->pausing());
    for (int i = 1; i < 4; ++i) w.tapKey(first[i]);
    // Complete and wrong: the keys dim, the bar shrinks, and keys do nothing meanwhile.
    ASSERT_TRUE(w.gate()->pausing());
    EXPECT_TRUE(w.find("parentalGate/wait")->visible());
    EXPECT_LT(w.find("parentalGate/key_1")->alpha(), 1);
    const double fullBar = w.find("parentalGate/wait")->scaleX();
    w.frames(30);
    EXPECT_LT(w.find("parentalGate/wait")->scaleX(), fullBar);
    w.enter(first);
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(w.gate()->entered().size(), 0u);
    // After the pause: a new question, the keys as before.
    w.waitSeconds(ParentalGate::pauseAfter(1));
    ASSERT_FALSE(w.gate()->pausing());
    EXPECT_NE(w.gate()->answer(), first);
    EXPECT_FALSE(w.find("parentalGate/wait")->visible());
    EXPECT_EQ(w.find("parentalGate/key_1")->alpha(), 1);
    // A second wrong answer waits longer; closing and reopening does not cut the pause short.
    w.enter(wrongInTheLast(w.gate()->answer()));
    ASSERT_TRUE(w.gate()->pausing());
    w.tap(*w.find("parentalGate/close"));
    EXPECT_FALSE(w.gate());
    w.tapRate();
    ASSERT_TRUE(w.gate());
    EXPECT_TRUE(w.gate()->pausing());
    w.waitSeconds(ParentalGate::pauseAfter(1));
    EXPECT_TRUE(w.gate()->pausing());
    w.waitSeconds(ParentalGate::pauseAfter(2) - ParentalGate::pauseAfter(1));
    EXPECT_FALSE(w.gate()->pausing());
    w.enter(w.gate()->answer());
    EXPECT_EQ(w.opened().size(), 1u);
    // A pass forgets the wrong answers: the next wrong one waits the first pause again.
    w.tapRate();
    w.enter(wrongInTheLast(w.gate()->answer()));
    w.waitSeconds(ParentalGate::pauseAfter(1));
    EXPECT_FALSE(w.gate()->pausing());
}

TEST(ParentalGate, ThePauseGrowsWithEveryWrongAnswerUpToItsCap) {
    struct Case {
        int wrong;
        double seconds;
    };
    for (Case c : {Case{0, 0}, Case{1, 3}, Case{2, 6}, Case{9, 27}, Case{10, 30}, Case{1000, 30}})
        EXPECT_EQ(ParentalGate::pauseAfter(c.wrong), c.seconds) << c.wrong << " wrong answers";
}

TEST(ParentalGate, ATapOffTheKeypadClearsAHalfTypedAnswer) {
    Gate w;
    w.tapRate();
    const auto answer = w.gate()->answer();
    for (const char* off : {"panel", "veil", "beneath"}) {
        SCOPED_TRACE(off);
        w.enter({answer[0], answer[1]});
        EXPECT_EQ(w.slotsFilled(), 2);
        if (std::string(off) == "panel") w.tap(*w.find("parentalGate/question"));
        else if (std::string(off) == "veil") w.down(20, 20), w.up(20, 20);
        else w.tap(*w.find("levelSelect/buttons_mc/play_1"));
        EXPECT_EQ(w.slotsFilled(), 0);
        EXPECT_TRUE(w.gate()->entered().empty());
    }
    // The whole answer typed after the clear still passes.
    w.enter(answer);
    EXPECT_EQ(w.opened().size(), 1u);
}

TEST(ParentalGate, NoQuestionRepeatsTheLastOneOrHoldsOneDigitThreeTimes) {
    Gate w;
    std::vector<int> last;
    int digitsSeen[10] = {};
    for (int i = 0; i < 3000; ++i) {
        ParentalGate::ask(w.rt(), [] {});
        const auto answer = w.gate()->answer();
        ASSERT_NE(answer, last) << "question " << i;
        for (int d : answer) {
            ASSERT_LE(std::count(answer.begin(), answer.end(), d), 2) << ParentalGate::questionText(answer);
            ++digitsSeen[d];
        }
        last = answer;
        w.gate()->cancel();
    }
    for (int d = 1; d <= 9; ++d) EXPECT_GT(digitsSeen[d], 1000) << "digit " << d;  // every digit is asked
}

TEST(ParentalGate, WithTheExitBehindTheGateOnlyAGrownUpReachesTheQuitPanel) {
    // Links open at once here: the exit has its own key.
    MenuWorld w(MenuOptions{.parentalGate = false, .exitBehindGate = true});
    w.toHub();
    auto settings = w.find("settingsScreen");
    auto quit = w.find("mcExitAnim");
    w.tap(*w.find("levelSelect/settings_btn"));
    w.tap(*w.find("settingsScreen/exit_btn"));
    auto gate = ParentalGate::showing(w.rt());
    ASSERT_TRUE(gate);
    EXPECT_FALSE(quit->visible());
    EXPECT_TRUE(settings->visible());
    gate->cancel();
    w.frame();
    EXPECT_FALSE(quit->visible());
    EXPECT_TRUE(settings->visible());
    w.tap(*w.find("settingsScreen/exit_btn"));
    gate = ParentalGate::showing(w.rt());
    ASSERT_TRUE(gate);
    for (int d : gate->answer()) w.tap(*w.find("parentalGate/key_" + std::to_string(d)));
    EXPECT_FALSE(ParentalGate::showing(w.rt()));
    EXPECT_TRUE(quit->visible());
    EXPECT_FALSE(settings->visible());
    // The links stay as their own key has them.
    w.tap(*w.find("mcExitAnim/no"));
    Mobile::instance()->showRate();
    w.tap(*w.find("rate_mc/rate"));
    EXPECT_FALSE(ParentalGate::showing(w.rt()));
    EXPECT_EQ(w.opened().size(), 1u);
}

TEST(ParentalGate, SwitchedOffTheLinkOpensAtOnce) {
    Gate w(false);
    w.tapRate();
    EXPECT_FALSE(w.gate());
    ASSERT_EQ(w.opened().size(), 1u);
}

// The gate kept up: whenever a tap has closed it, the link asks again.
struct GateKeptUp : Gate {
    int asked = 0, wrongAnswers = 0;
    void keepUp() {
        if (!gate()) {
            ParentalGate::openUrl(rt(), "https://promo.posyvale.example/game");
            ++asked;
        }
    }
    void tapAt(double x, double y) {
        keepUp();
        bool wasPausing = gate()->pausing();
        down(x, y);
        up(x, y);
        if (gate() && gate()->pausing() && !wasPausing) ++wrongAnswers;
    }
};

TEST(ParentalGate, RandomTapsOverTheWholeStageOpenNoLink) {
    const long taps = envNumber("POSY_GATE_MONKEY_TAPS", 20000);
    GateKeptUp w;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> x(-40, Stage::Width + 40), y(-40, Stage::Height + 40);
    for (long i = 0; i < taps; ++i) w.tapAt(x(random), y(random));
    std::cout << "gate monkey: " << taps << " random taps, gate shown " << w.asked << " times, "
              << w.wrongAnswers << " wrong answers, " << w.opened().size() << " links opened\n";
    EXPECT_TRUE(w.opened().empty());
    EXPECT_GT(w.wrongAnswers, 0);  // the monkey did reach the keypad
}

TEST(ParentalGate, HammeringOneKeyOpensNoLink) {
    const long presses = envNumber("POSY_GATE_KEY_PRESSES", 2000);
    for (int key = 1; key <= 9; ++key) {
        SCOPED_TRACE("key_" + std::to_string(key));
        GateKeptUp w;
        w.keepUp();
        Point at = w.centreOf(*w.find("parentalGate/key_" + std::to_string(key)));
        for (long i = 0; i < presses; ++i) w.tapAt(at.x, at.y);
        std::cout << "gate key_" << key << ": " << presses << " presses, " << w.wrongAnswers << " wrong answers, "
                  << w.opened().size() << " links opened\n";
        EXPECT_TRUE(w.opened().empty());
    }
}

}  // namespace
}  // namespace pv::test
