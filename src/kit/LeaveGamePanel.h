// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// LeaveGamePanel: the back button and confirmation panel that every game with a "leave" step
// composes. Built from the game's clip in its constructor:
//   - "back" (or Options::backName) opens the panel (goBack);
//   - "back_pannel" is scaled around its own origin, starts at scale 0 and hidden;
//   - its "no" closes it (pressNo, then invBackPannel at the end of the closing tween);
//   - its "yes" leaves (pressYes): the game's own clean-up, saveState when the game saves,
//     the root clip to "loading", the button sound.
// The game's end panels ("Well done!", "Oh no!": Options::endPanels, paths in the game's
// clip) take precedence over it: while one of them shows, "back" leads home at once (as
// "yes" does) instead of opening the panel, and an open panel closes at once when an end
// panel appears, so the two are never stacked.
// Every subscription goes through the game's scope, so the panel ends with its game. The
// object must outlive nothing but the game: keep it as a member of the game's class.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class ArtNeeds;

class LeaveGamePanel {
public:
    static constexpr double TweenSeconds = 0.3;
    static constexpr const char* PanelName = "back_pannel";

    struct Options {
        std::string backName = "back";
        bool savesState = true;
        // The game's own clean-up, run first when "yes" is pressed.
        std::function<void()> cleanUp;
        // The game's end panels, as paths of children in the game's clip ("end",
        // "minigame_mc/end"); one is up while it and its parents within the game are visible.
        std::vector<std::string> endPanels;
    };

    LeaveGamePanel(Container& game, Options options);
    LeaveGamePanel(const LeaveGamePanel&) = delete;
    LeaveGamePanel& operator=(const LeaveGamePanel&) = delete;

    void goBack();
    void pressNo();
    void invBackPannel();
    void pressYes();
    // Whether one of the game's end panels shows now.
    bool endPanelUp() const;

    const DisplayObjectPtr& backButton() const { return back_; }
    const DisplayObjectPtr& panel() const { return panel_; }

    // The children the panel looks up, for a game's art contract.
    static void declare(ArtNeeds& needs, const std::string& backName = "back");

private:
    // Hides the panel at once, its tween cancelled.
    void closeAtOnce();

    Container& game_;
    Options options_;
    DisplayObjectPtr back_;
    DisplayObjectPtr panel_;
    Subscription tween_;
};

}  // namespace pv
