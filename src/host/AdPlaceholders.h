// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The display objects of the simulated adverts: clearly marked placeholders, drawn in code.
#pragma once

#include <functional>
#include <string>

#include "engine/display/Container.h"

namespace pv {

// A strip of the given size, named "adBanner", whose text field "label" reads
// BannerLoadedText: a loaded banner advert.
inline constexpr const char* BannerLoadedText = "Banner advert (test)";
ContainerPtr makeBannerStrip(double width, double height);

// A full-stage panel named `name` with a title, a line of explanation and a button named
// "close_btn" whose click calls onClose. The panel takes every pointer event on the stage:
// none reaches what lies beneath, nor the stage's listeners.
ContainerPtr makeFullStagePanel(const std::string& name, const std::string& title,
                                const std::string& note, const std::string& closeLabel,
                                std::function<void()> onClose);

}  // namespace pv
