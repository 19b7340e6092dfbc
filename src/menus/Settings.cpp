// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/Settings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/display/Stage.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "kit/Data.h"
#include "kit/SavingNotice.h"
#include "kit/Sounds.h"

namespace pv {

// Binds one store key to the shared volume it controls and to its knob. knob is null if the art
// lacks it, and follow is active only during a drag.
struct Settings::Slider {
    const char* key;
    double* volume;
    DisplayObjectPtr knob;
    Subscription follow;
};

namespace {

std::string indexed(const char* prefix, int n) { return prefix + std::to_string(n); }

// Stream output drops trailing zeros: 1.5 prints as 1.5, where std::to_string would give 1.500000.
std::string shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

Settings::Settings(const ClipInit& init) : Clip(init) {
    music_ = std::make_unique<Slider>(Slider{MusicKey, &Sounds::musicVolume, nullptr, {}});
    effects_ = std::make_unique<Slider>(Slider{EffectsKey, &Sounds::effectsVolume, nullptr, {}});
    readStore();
    Sounds::announceStoredVolumes();
    showStars();
    showQuality();
    applyQuality();
    for (auto [slider, name] : {std::pair{music_.get(), "musicSlider"}, std::pair{effects_.get(), "effectsSlider"}}) {
        if (auto holder = childAs<Container>(name)) slider->knob = holder->child("slider");
        if (slider->knob) {
            slider->knob->setX(SliderLength * *slider->volume);
            wireSlider(*slider);
        } else if (runtime()) {
            runtime()->trace().line(std::string("art: the settings panel has no knob \"") + name + "/slider\"");
        }
    }
    // A release anywhere ends a knob's drag, also one off the panel or off the stage (the
    // stage hears every pointer event), so a knob is never left following the finger.
    if (runtime()) scope().listen(runtime()->stage(), events::PointerUp, [this](Event&) { dragEnd(); });
    for (int n = 1; n <= QualityButtons; ++n) {
        Buttons::wire(scope(), child(indexed("quality_", n)), [this, n] { chooseQuality(n); });
    }
    for (int n = 1; n <= Stars; ++n) {
        Buttons::wire(scope(), child(indexed("star_", n)), [this, n] { chooseStars(n); });
    }
}

// Handlers in the scope refer to the Slider objects, so it ends before those are freed.
Settings::~Settings() { scope().end(); }

// Brings store and memory into agreement in both directions. A missing value is filled in from the
// current one. An out-of-range volume is clamped, so 1.4 becomes 1 and is written back, while an
// out-of-range quality such as 5 is dropped and replaced in the store by the current setting.
void Settings::readStore() {
    if (!runtime() || !runtime()->services().stores) return;
    store_ = runtime()->services().stores->open(StoreName);
    Trace& trace = runtime()->trace();
    auto readVolume = [&](const char* key, double& field) {
        std::optional<double> stored = store_->has(key) ? store_->getNumber(key) : std::nullopt;
        if (stored && (*stored < 0 || *stored > 1)) {
            trace.line(std::string("settings store \"") + StoreName + "\": \"" + key + "\" is " +
                       shown(*stored) + ", outside 0..1; using the nearest end");
            stored = std::clamp(*stored, 0.0, 1.0);
            store_->set(key, *stored);
        }
        if (stored) {
            field = *stored;
        } else {
            store_->set(key, field);
        }
    };
    readVolume(MusicKey, Sounds::musicVolume);
    readVolume(EffectsKey, Sounds::effectsVolume);
    std::optional<int> quality = store_->has(QualityKey) ? store_->getInt(QualityKey) : std::nullopt;
    if (quality && (*quality < 1 || *quality > QualityButtons)) {
        trace.line(std::string("settings store \"") + StoreName + "\": \"quality\" is " + std::to_string(*quality) +
                   ", not 1, 2 or 3; keeping " + std::to_string(static_cast<int>(Data::quality)));
        quality.reset();
    }
    if (quality) {
        Data::quality = *quality;
    } else {
        store_->set(QualityKey, static_cast<int>(Data::quality));
    }
}

void Settings::write(const std::string& key, double value) {
    if (store_) store_->set(key, value);
}

// With a rating of 3, stars 1 to 3 stop on frame 1 and stars 4 and 5 on frame 2.
void Settings::showStars() {
    for (int n = 1; n <= Stars; ++n) {
        if (auto star = childAs<Clip>(indexed("star_", n))) star->gotoAndStop(n <= Data::rating ? 1 : 2);
    }
}

void Settings::showQuality() {
    for (int n = 1; n <= QualityButtons; ++n) {
        if (auto q = childAs<Clip>(indexed("quality_", n))) q->gotoAndStop(n == static_cast<int>(Data::quality) ? 2 : 1);
    }
}

void Settings::applyQuality() {
    if (runtime()) runtime()->stage().setQuality(static_cast<int>(Data::quality));
}

// The knob is dragged; a press on the track moves the knob there at once, and a drag goes on
// from there.
void Settings::wireSlider(Slider& s) {
    s.knob->setButtonMode(true);
    scope().listen(*s.knob, events::PointerDown, [this, &s](Event&) { startDrag(s); });
    Container* track = s.knob->parent();
    if (!track) return;
    track->setButtonMode(true);
    scope().listen(*track, events::PointerDown, [this, &s, track](Event&) {
        if (dragged_ == &s) return;  // the knob itself was pressed
        if (Stage* stage = track->stage()) {
            Point p = track->globalToLocal(stage->pointer());
            s.knob->setX(std::clamp(p.x, 0.0, SliderLength));
        }
        startDrag(s);
        followVolume(s);
    });
}

void Settings::startDrag(Slider& s) {
    if (dragged_ && dragged_ != &s) dragged_->follow.cancel();
    s.knob->startDrag(true, Rect::of(0, 0, SliderLength, 0));
    dragging = true;
    dragged_ = &s;
    s.follow.cancel();
    s.follow = scope().onTick([this, &s] { followVolume(s); });
}

void Settings::followVolume(Slider& s) {
    *s.volume = s.knob->x() / SliderLength;
    write(s.key, *s.volume);
}

void Settings::dragEnd() {
    if (!dragging) return;
    if (dragged_) {
        dragged_->knob->stopDrag();
        dragged_->follow.cancel();
        dragged_ = nullptr;
    }
    dragging = false;
    // Written out now as well as on the way out, so a chosen volume survives a crash.
    flushStore();
}

void Settings::chooseQuality(int n) {
    Sounds::playButtonSound(runtime());
    Data::quality = n;
    write(QualityKey, n);
    showQuality();
    applyQuality();
    flushStore();
}

void Settings::flushStore() {
    // Kept in memory when the write fails; the next change tries again, and a parent hears of it.
    if (store_ && !store_->flush()) SavingNotice::saveFailed(store_->file().parent_path());
}

// Sets the rating in memory and redraws the stars; nothing is written to the store here.
void Settings::chooseStars(int n) {
    Data::rating = n;
    showStars();
}

}  // namespace pv
