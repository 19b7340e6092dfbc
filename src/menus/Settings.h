// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Settings: the settings panel, the root clip's child "settingsScreen", created once with
// the root clip's early frames and shown and hidden over any screen. Its creation applies
// the stored volumes and drawing quality (store "BrambletonV2") to the whole app.
//
// Children: "musicSlider" and "effectsSlider" (each with the knob "slider", travel 347),
// "quality_1".."quality_3" (frame 2 marks the chosen one), "star_1".."star_5" (frame 1 lit).
#pragma once

#include <memory>
#include <string>

#include "engine/display/Clip.h"

namespace pv {

class LocalStore;

class Settings : public Clip {
public:
    static constexpr double SliderLength = 347;
    static constexpr int QualityButtons = 3;
    static constexpr int Stars = 5;
    static constexpr const char* StoreName = "BrambletonV2";
    static constexpr const char* MusicKey = "musicVolume";
    static constexpr const char* EffectsKey = "effectsVolume";
    static constexpr const char* QualityKey = "quality";

    explicit Settings(const ClipInit& init);
    ~Settings() override;

    void chooseQuality(int n);
    void chooseStars(int n);
    void dragEnd();

    bool dragging = false;

private:
    struct Slider;
    void readStore();
    void showStars();
    void showQuality();
    void applyQuality();
    void wireSlider(Slider& s);
    void startDrag(Slider& s);
    void followVolume(Slider& s);
    void write(const std::string& key, double value);
    void flushStore();

    std::shared_ptr<LocalStore> store_;
    std::unique_ptr<Slider> music_, effects_;
    Slider* dragged_ = nullptr;
};

}  // namespace pv
