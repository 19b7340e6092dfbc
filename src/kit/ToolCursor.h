// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ToolCursor: the clip that stands in for the pointer while a game's tool is held (the care
// games', the farm's, the egg painter's "cursor"). show(frame) puts it on the tool's frame at
// the pointer, taking no pointer input, and it follows every pointer move until hide(), which
// parks it hidden on frame 1 at the origin. The subscription goes through the screen's scope,
// so it ends with the screen; positions are in the screen's space (the cursor's parent).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/geom.h"
#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class ToolCursor {
public:
    // hidesPointer: the system pointer is hidden while the cursor shows, and shown again after.
    // moved runs after each follow() with the pointer in the screen's space (to carry the tool).
    ToolCursor(Clip& screen, bool hidesPointer, std::function<void(Point)> moved = {});

    // The cursor clip (the screen's "cursor"; none: only the pointer is hidden and shown).
    void setClip(ClipPtr cursor) { cursor_ = std::move(cursor); }
    void show(int frame);
    void show(const std::string& label);
    void hide();
    // Stops following and gives the pointer back, the cursor left as it is (a tool that flies
    // home from where it was dropped).
    void release();
    // Stops following; the cursor stays where it is and the pointer stays hidden.
    void holdStill() { moves_.cancel(); }
    // The cursor (and what `moved` carries) to the pointer now.
    void follow();

    const ClipPtr& clip() const { return cursor_; }

private:
    // Shows the cursor (already on its frame) at the pointer and follows the pointer.
    void start(Stage* stage);

    Clip& screen_;
    ClipPtr cursor_;
    bool hidesPointer_;
    std::function<void(Point)> moved_;
    Subscription moves_;
};

}  // namespace pv
