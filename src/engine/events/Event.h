// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Events: a type name, the target and the current target while bubbling, pointer data.
#pragma once

#include <string>

namespace pv {

class DisplayObject;

// Event type names used by the engine. Custom events use any other name ("show", "finished").
namespace events {
inline constexpr const char* PointerDown = "mouseDown";
inline constexpr const char* PointerMove = "mouseMove";
inline constexpr const char* PointerUp = "mouseUp";
inline constexpr const char* Click = "click";
inline constexpr const char* PointerOver = "mouseOver";
inline constexpr const char* PointerOut = "mouseOut";
inline constexpr const char* AddedToStage = "addedToStage";
inline constexpr const char* RemovedFromStage = "removedFromStage";
inline constexpr const char* Activate = "activate";
inline constexpr const char* Deactivate = "deactivate";
inline constexpr const char* Complete = "complete";  // sound channel ended, timer completed
inline constexpr const char* TimerTick = "timer";
}  // namespace events

struct Event {
    std::string type;
    bool bubbles = false;
    // The object the event was first dispatched to (for pointer events: the hit object,
    // or the stage when nothing under the pointer takes it).
    DisplayObject* target = nullptr;
    // The object whose listeners are being called now.
    DisplayObject* currentTarget = nullptr;
    // Pointer position in stage coordinates (pointer events only).
    double stageX = 0;
    double stageY = 0;
    bool propagationStopped = false;

    Event() = default;
    explicit Event(std::string t, bool bubbles_ = false) : type(std::move(t)), bubbles(bubbles_) {}
    void stopPropagation() { propagationStopped = true; }
};

}  // namespace pv
