// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/ParentalGate.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/base/Messages.h"
#include "engine/base/Trace.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/Event.h"
#include "engine/platform/Config.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/Easing.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

namespace {

// The digits' names in words, in the chosen language.
constexpr const char* WordContext = "the grown-ups' gate: a digit in words";
constexpr const char* Words[] = {NC_("the grown-ups' gate: a digit in words", "zero"),
                                 NC_("the grown-ups' gate: a digit in words", "one"),
                                 NC_("the grown-ups' gate: a digit in words", "two"),
                                 NC_("the grown-ups' gate: a digit in words", "three"),
                                 NC_("the grown-ups' gate: a digit in words", "four"),
                                 NC_("the grown-ups' gate: a digit in words", "five"),
                                 NC_("the grown-ups' gate: a digit in words", "six"),
                                 NC_("the grown-ups' gate: a digit in words", "seven"),
                                 NC_("the grown-ups' gate: a digit in words", "eight"),
                                 NC_("the grown-ups' gate: a digit in words", "nine")};
// The gate sits at the stage's centre; its art is drawn around its origin.
constexpr double CentreX = Stage::Width / 2;
constexpr double CentreY = Stage::Height / 2;
// How the keys look while the keypad waits out a pause.
constexpr double LockedKeyAlpha = 0.35;
// A question may hold one digit at most this often.
constexpr int MaxSameDigit = 2;
constexpr const char* KeyPrefix = "key_";

bool gateWanted(Runtime& rt, ParentalGate::Guarding what) {
    const Config* config = rt.services().config.get();
    if (what == ParentalGate::Guarding::Controls) return config && config->exitBehindGate;
    return !config || config->parentalGate;
}

// What outlives one showing of the gate on a stage: the wrong answers since the last pass
// (closing and reopening must not cut the pause short) and the last question asked (the next
// one differs). Kept per stage, so that every app instance has its own.
struct GateMemory {
    std::weak_ptr<Stage> stage;
    int wrongAnswers = 0;
    double pauseEnds = 0;  // on the runtime's clock
    std::vector<int> lastQuestion;
};

GateMemory& memoryOf(Runtime& rt) {
    static std::vector<GateMemory> memories;
    std::erase_if(memories, [](const GateMemory& m) { return m.stage.expired(); });
    for (GateMemory& m : memories)
        if (m.stage.lock() == rt.stagePtr()) return m;
    memories.push_back({rt.stagePtr(), 0, 0, {}});
    return memories.back();
}

bool isKey(const DisplayObject* o, const DisplayObject* gate) {
    for (; o && o != gate; o = o->parent())
        if (o->name().rfind(KeyPrefix, 0) == 0 && o->parent() == gate) return true;
    return false;
}

}  // namespace

std::string ParentalGate::word(int digit) {
    return digit >= 0 && digit <= 9 ? Messages::text(WordContext, Words[digit]) : "?";
}

std::string ParentalGate::questionText(const std::vector<int>& digits) {
    std::string question;
    for (int d : digits) question += (question.empty() ? "" : ", ") + word(d);
    return question;
}

double ParentalGate::pauseAfter(int wrongAnswers) {
    return std::min(MaxPauseSeconds, PauseStepSeconds * std::max(0, wrongAnswers));
}

std::shared_ptr<ParentalGate> ParentalGate::showing(Runtime& rt) {
    return rt.stage().childAs<ParentalGate>(InstanceName);
}

void ParentalGate::ask(Runtime& rt, std::function<void()> passed, Guarding what) {
    if (!gateWanted(rt, what)) {
        passed();
        return;
    }
    if (showing(rt)) return;
    auto gate = std::dynamic_pointer_cast<ParentalGate>(rt.instantiate(SymbolName));
    if (!gate) {
        // Without its art the gate cannot be passed, and the link stays closed.
        rt.trace().line(what == Guarding::Links ? "art: no parental gate \"ParentalGate\"; the link stays closed"
                                                : "art: no parental gate \"ParentalGate\"; the control stays locked");
        return;
    }
    gate->setName(InstanceName);
    gate->setPosition(CentreX, CentreY);
    gate->passed_ = std::move(passed);
    rt.stage().addChild(gate);  // above the root clip and everything on it
    Sounds::playPanelSound(&rt);
    // A gate closed in the middle of a pause takes the rest of it up again.
    if (double rest = memoryOf(rt).pauseEnds - rt.clock().now(); rest > 0) gate->startPause(rest);
}

void ParentalGate::openUrl(Runtime& rt, const std::string& url) {
    // url is copied because the callback may run long after this call returns; rt is held by
    // reference and must still exist then.
    ask(rt, [&rt, url] {
        if (rt.services().urls) {
            rt.services().urls->open(url);
        } else {
            rt.trace().line("open URL: no way to open " + printableUrl(url));
        }
    });
}

ParentalGate::ParentalGate(const ClipInit& init) : Clip(init) {
    for (int d = 1; d <= 9; ++d) Buttons::wire(scope(), child(KeyPrefix + std::to_string(d)), [this, d] { pressKey(d); });
    Buttons::wire(scope(), child("close"), [this] { cancel(); });
    scope().listen(*this, events::PointerDown, [this](Event& ev) {
        if (!isKey(ev.target, this)) pressOffKeypad();
    });
    if (auto wait = child("wait")) wait->setVisible(false);
    newQuestion();
}

void ParentalGate::newQuestion() {
    answer_.clear();
    entered_.clear();
    Runtime* rt = runtime();
    std::vector<int> last = rt ? memoryOf(*rt).lastQuestion : std::vector<int>{};
    // Drawn again until it differs from the last question and holds no digit three times:
    // a few draws at most, as most draws qualify.
    do {
        answer_.clear();
        for (int i = 0; i < Digits; ++i) answer_.push_back(1 + static_cast<int>((rt ? rt->random().next() : 0.5) * 9));
        if (!rt) break;
    } while (answer_ == last || std::any_of(answer_.begin(), answer_.end(), [this](int d) {
                 return std::count(answer_.begin(), answer_.end(), d) > MaxSameDigit;
             }));
    if (rt) memoryOf(*rt).lastQuestion = answer_;
    if (auto text = childAs<TextField>("question")) text->setText(questionText(answer_));
    showProgress();
}

void ParentalGate::showProgress() {
    for (int i = 1; i <= Digits; ++i) {
        if (auto slot = childAs<Clip>("slot_" + std::to_string(i)))
            slot->gotoAndStop(i <= static_cast<int>(entered_.size()) ? 2 : 1);
    }
}

void ParentalGate::pressKey(int digit) {
    Sounds::playButtonSound(runtime());
    if (pausing_) return;
    entered_.push_back(digit);
    showProgress();
    if (static_cast<int>(entered_.size()) == Digits) judge();
}

void ParentalGate::pressOffKeypad() {
    if (entered_.empty()) return;
    entered_.clear();
    showProgress();
}

void ParentalGate::judge() {
    Runtime* rt = runtime();
    if (entered_ != answer_) {
        double pause = pauseAfter(1);
        if (rt) {
            GateMemory& memory = memoryOf(*rt);
            pause = pauseAfter(++memory.wrongAnswers);
            memory.pauseEnds = rt->clock().now() + pause;
        }
        startPause(pause);
        return;
    }
    if (rt) memoryOf(*rt).wrongAnswers = 0;
    auto passed = std::move(passed_);
    close();
    if (passed) passed();
}

void ParentalGate::startPause(double seconds) {
    pausing_ = true;
    entered_.clear();
    showProgress();
    showKeysLocked(true);
    if (auto wait = child("wait")) {
        wait->setVisible(true);
        wait->setScaleX(1);
        TweenProps shrunk;
        shrunk.scaleX = 0.0;
        scope().tween(*wait, seconds, shrunk, ease::linear);
    }
    scope().delay(seconds, [this] { endPause(); });
}

void ParentalGate::endPause() {
    pausing_ = false;
    showKeysLocked(false);
    if (auto wait = child("wait")) wait->setVisible(false);
    newQuestion();
}

void ParentalGate::showKeysLocked(bool locked) {
    for (int d = 1; d <= 9; ++d)
        if (auto key = child(KeyPrefix + std::to_string(d))) key->setAlpha(locked ? LockedKeyAlpha : 1);
}

void ParentalGate::cancel() {
    Sounds::playButtonSound(runtime());
    passed_ = nullptr;
    close();
}

void ParentalGate::close() {
    auto self = shared_from_this();  // alive to the end of this handler
    endScopes();
    if (parent()) parent()->removeChild(this);
}

}  // namespace pv
