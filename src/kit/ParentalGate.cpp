// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/ParentalGate.h"

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Config.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

namespace {

constexpr const char* Words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
// The gate sits at the stage's centre; its art is drawn around its origin.
constexpr double CentreX = Stage::Width / 2;
constexpr double CentreY = Stage::Height / 2;

bool gateWanted(Runtime& rt) { return !rt.services().config || rt.services().config->parentalGate; }

}  // namespace

const char* ParentalGate::word(int digit) { return digit >= 0 && digit <= 9 ? Words[digit] : "?"; }

std::shared_ptr<ParentalGate> ParentalGate::showing(Runtime& rt) {
    return rt.stage().childAs<ParentalGate>(InstanceName);
}

void ParentalGate::ask(Runtime& rt, std::function<void()> passed) {
    if (!gateWanted(rt)) {
        passed();
        return;
    }
    if (showing(rt)) return;
    auto gate = std::dynamic_pointer_cast<ParentalGate>(rt.instantiate(SymbolName));
    if (!gate) {
        // Without its art the gate cannot be passed, and the link stays closed.
        rt.trace().line("art: no parental gate \"ParentalGate\"; the link stays closed");
        return;
    }
    gate->setName(InstanceName);
    gate->setPosition(CentreX, CentreY);
    gate->passed_ = std::move(passed);
    rt.stage().addChild(gate);  // above the root clip and everything on it
    Sounds::playPanelSound();
}

void ParentalGate::openUrl(Runtime& rt, const std::string& url) {
    ask(rt, [&rt, url] {
        if (rt.services().urls) {
            rt.services().urls->open(url);
        } else {
            rt.trace().line("open URL: no way to open " + printableUrl(url));
        }
    });
}

ParentalGate::ParentalGate(const ClipInit& init) : Clip(init) {
    for (int d = 1; d <= 9; ++d) Buttons::wire(scope(), child("key_" + std::to_string(d)), [this, d] { pressKey(d); });
    Buttons::wire(scope(), child("close"), [this] { cancel(); });
    newQuestion();
}

void ParentalGate::newQuestion() {
    answer_.clear();
    entered_.clear();
    Runtime* rt = runtime() ? runtime() : Runtime::currentOrNull();
    std::string question;
    for (int i = 0; i < Digits; ++i) {
        int d = 1 + static_cast<int>((rt ? rt->random().next() : 0.5) * 9);
        answer_.push_back(d);
        question += (i ? ", " : "") + std::string(word(d));
    }
    if (auto text = childAs<TextField>("question")) text->setText(question);
    showProgress();
}

void ParentalGate::showProgress() {
    for (int i = 1; i <= Digits; ++i) {
        if (auto slot = childAs<Clip>("slot_" + std::to_string(i)))
            slot->gotoAndStop(i <= static_cast<int>(entered_.size()) ? 2 : 1);
    }
}

void ParentalGate::pressKey(int digit) {
    Sounds::playButtonSound();
    entered_.push_back(digit);
    if (entered_.back() != answer_[entered_.size() - 1]) {
        newQuestion();  // one wrong digit: start again with new numbers
        return;
    }
    showProgress();
    if (static_cast<int>(entered_.size()) < Digits) return;
    auto passed = std::move(passed_);
    close();
    if (passed) passed();
}

void ParentalGate::cancel() {
    Sounds::playButtonSound();
    passed_ = nullptr;
    close();
}

void ParentalGate::close() {
    auto self = shared_from_this();  // alive to the end of this handler
    endScopes();
    if (parent()) parent()->removeChild(this);
}

}  // namespace pv
