// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/SavingNotice.h"

#include <optional>

#include "engine/base/MessageText.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace pv::SavingNotice {

namespace {

constexpr double Width = 700, Height = 70, Margin = 14;
constexpr double TextSize = 17;
// A long folder is cut in the middle of the strip's words rather than overflowing it.
constexpr std::size_t MaxFolderBytes = 70;
constexpr std::uint32_t Fill = 0xFFF8E7, Edge = 0x9DB7E0, Ink = 0x3A3350;

struct State {
    std::optional<std::filesystem::path> waiting;
    bool shown = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void saveFailed(const std::filesystem::path& folder) {
    State& s = state();
    if (!s.shown && !s.waiting) s.waiting = folder;
}

std::string text(const std::filesystem::path& folder) {
    return "For grown-ups: the game could not save in " + cutText(folder.string(), MaxFolderBytes) +
           ".\nToday's choices stay until the game closes; it tries again at every save.";
}

void showOn(Container& screen) {
    State& s = state();
    if (!s.waiting || s.shown) return;
    auto strip = std::make_shared<Container>();
    strip->setName(Name);
    strip->setPosition((Stage::Width - Width) / 2, Stage::Height - Height - Margin);
    auto back = std::make_shared<Shape>();
    back->graphics().lineStyle(3, Edge);
    back->graphics().beginFill(Fill);
    back->graphics().drawRoundRect(0, 0, Width, Height, 18);
    back->graphics().endFill();
    strip->addChild(back);
    auto words = std::make_shared<TextField>();
    words->setName("text");
    words->setText(text(*s.waiting));
    words->setPosition(12, 9);
    words->setBox(Width - 24, Height - 18);
    words->setFontSize(TextSize);
    words->setColor(Ink);
    words->setAlign(TextAlign::Center);
    strip->addChild(words);
    // Seen, never touched: every press goes through to the screen beneath.
    strip->setMouseEnabled(false);
    strip->setMouseChildren(false);
    screen.addChild(strip);
    s.shown = true;
    s.waiting.reset();
}

void reset() { state() = State{}; }

}  // namespace pv::SavingNotice
