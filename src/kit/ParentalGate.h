// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ParentalGate: the grown-ups' check in front of every link that leaves the app (store
// pages, promoted games). It covers the stage with a panel that asks for three digits
// written as words ("four, one, seven") on a keypad of 1 to 9: a grown-up passes in a few
// seconds, a child who cannot read yet passes by chance once in 729 tries. A wrong digit
// asks a new question; the close button cancels, and a cancelled gate opens nothing.
//
// The configuration switches it off with "parentalGate": false.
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
    static constexpr int Digits = 3;

    // Runs `passed` once a grown-up has passed the gate: at once when the configuration has
    // switched it off; never when the gate is cancelled. While a gate is showing, a further
    // call is ignored (the gate covers every link).
    static void ask(Runtime& rt, std::function<void()> passed);
    // Opens the address (through the runtime's URL opener) behind the gate.
    static void openUrl(Runtime& rt, const std::string& url);
    // The gate showing now, if any.
    static std::shared_ptr<ParentalGate> showing(Runtime& rt);
    // The number words the question uses ("one" to "nine").
    static const char* word(int digit);

    explicit ParentalGate(const ClipInit& init);

    const std::vector<int>& answer() const { return answer_; }
    void pressKey(int digit);
    void cancel();

private:
    void newQuestion();
    void showProgress();
    void close();

    std::function<void()> passed_;
    std::vector<int> answer_, entered_;
};

}  // namespace pv
