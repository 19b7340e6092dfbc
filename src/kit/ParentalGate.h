// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ParentalGate: the grown-ups' check in front of every link that leaves the app (store
// pages, promoted games). It covers the stage with a panel that asks for four digits written
// as words ("four, one, seven, two") on a keypad of 1 to 9. A grown-up passes in a few
// seconds; a child who cannot read yet does not pass by tapping:
// - an answer is judged only once all four digits are in, so a single key tells nothing;
// - a question never repeats one digit three times, so hammering one key never passes, and
//   it is never the question asked just before;
// - a tap anywhere off the keypad clears a half-typed answer;
// - a wrong answer locks the keypad for a pause, shown by a shrinking bar, that grows with
//   every wrong answer since the last pass (kept across closing and reopening the gate).
// The close button cancels, and a cancelled gate opens nothing.
//
// The configuration switches it off for links with "parentalGate": false, and puts the
// settings' Exit and the full-screen toggle behind it with "exitBehindGate": true.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/display/Clip.h"

namespace pv {

class Runtime;

class ParentalGate : public Clip {
public:
    static constexpr const char* SymbolName = "ParentalGate";
    static constexpr const char* InstanceName = "parentalGate";
    static constexpr int Digits = 4;
    // The pause after the n-th wrong answer in a row: n times the step, at most the cap.
    static constexpr double PauseStepSeconds = 3;
    static constexpr double MaxPauseSeconds = 30;

    // What the gate stands in front of, each switched on by its own configuration key.
    enum class Guarding {
        Links,     // every link out of the app: "parentalGate", on by default
        Controls,  // the settings' Exit and the full-screen toggle: "exitBehindGate", off by default
    };

    // Runs `passed` once a grown-up has passed the gate: at once when the configuration has
    // not put what it guards behind the gate; never when the gate is cancelled. While a gate
    // is showing, a further call is ignored (the gate covers the whole stage).
    static void ask(Runtime& rt, std::function<void()> passed, Guarding what = Guarding::Links);
    // Opens the address (through the runtime's URL opener) behind the gate.
    static void openUrl(Runtime& rt, const std::string& url);
    // The gate showing now, if any.
    static std::shared_ptr<ParentalGate> showing(Runtime& rt);
    // The number words the question uses ("one" to "nine").
    static std::string word(int digit);
    // The question as the panel shows it: the digits' words joined by ", ".
    static std::string questionText(const std::vector<int>& digits);
    // The pause after `wrongAnswers` wrong answers in a row (0: none).
    static double pauseAfter(int wrongAnswers);

    explicit ParentalGate(const ClipInit& init);

    const std::vector<int>& answer() const { return answer_; }
    // The digits typed so far of the answer being entered.
    const std::vector<int>& entered() const { return entered_; }
    // True while the keypad waits out the pause after a wrong answer.
    bool pausing() const { return pausing_; }
    void pressKey(int digit);
    // A press on the gate anywhere but a key: a half-typed answer is cleared.
    void pressOffKeypad();
    void cancel();

private:
    void newQuestion();
    void showProgress();
    void judge();
    void startPause(double seconds);
    void endPause();
    void showKeysLocked(bool locked);
    void close();

    std::function<void()> passed_;
    std::vector<int> answer_, entered_;
    bool pausing_ = false;
};

}  // namespace pv
