// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The window host (SDL2): a window titled "Posyvale" showing the stage letterboxed at its
// aspect ratio, mouse and first-finger touch as the one pointer, the real clock, frame
// ticks at the stage's frame rate, full screen on --fullscreen / F11 / Alt+Enter (Esc leaves
// it; on any X server, with or without a window manager), the window's icon, and the
// app's deactivate / activate notifications when the window is minimised or hidden and
// restored or shown again, and on the mobile background events (focus changes alone do not
// send the app to the background).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <cairo.h>

#include "engine/base/geom.h"
#include "host/StageDrawing.h"

namespace pv {

class Runtime;
enum class PointerAction;  // engine/display/Stage.h

struct WindowOptions {
    bool fullscreen = false;
    int width = 0, height = 0;              // 0: 1280 x 800 fitted to the screen
    std::optional<std::uint64_t> frames;    // close after this many frame ticks
    std::vector<std::pair<std::uint64_t, std::string>> screenshots;  // window pictures after tick N
};

class WindowHost {
public:
    WindowHost(Runtime& rt, WindowOptions opts);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Initialises SDL video (also before the sound device opens, so the two share one
    // start-up); false with the reason.
    static bool startVideo(std::string& error);
    // Starts SDL video and opens the window; false with the reason.
    bool open(std::string& error);
    // Runs until the window is closed, the app asks to quit or the frame limit is reached;
    // returns the exit status (the app's own when it asked to quit). A failed screenshot
    // ends the run with status 1 and its message in error().
    int run();
    const std::string& error() const { return error_; }

    bool fullscreen() const;
    // Full screen through the window manager; where none makes the window full screen, a
    // borderless window over the whole display. Off: the window's earlier place and size.
    void setFullscreen(bool on);
    // The keys' way to full screen and back: behind the grown-ups' gate when the
    // configuration puts the controls there, else at once.
    void askFullscreen(bool on);
    struct Size {
        int w = 0, h = 0;
    };
    // The window's real drawable size in pixels, as the window system has it.
    Size drawableSize() const;
    // Window coordinates (SDL points) to stage units, through the letterbox.
    Point windowToStage(double wx, double wy) const;
    bool active() const { return active_; }
    SDL_Window* window() const { return window_; }

    // Handles one SDL event (the loop's, and tests that push events).
    void handleEvent(const SDL_Event& ev);
    // Draws the current stage and presents it when its picture changed (always with `force`
    // or `file`); with `file`, also saves the window's pixels.
    bool present(const std::string* file = nullptr, bool force = false);
    // Frames presented so far, and the rectangle (window pixels) the last one sent.
    std::uint64_t presented() const { return presented_; }
    struct ShownRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    ShownRect lastShown() const { return lastShown_; }
    // What one frame tick cost, in ms, step by step: the tick, drawing the stage, the upload
    // to a texture and its copy to the window (renderer path only), and the present.
    struct FrameCost {
        double tick = 0, render = 0, upload = 0, copy = 0, present = 0;
        double total() const { return tick + render + upload + copy + present; }
    };
    // Called after every frame tick with its costs (the window benchmark's probe).
    void setFrameObserver(std::function<void(const FrameCost&)> observer) { frameObserver_ = std::move(observer); }
    // Shows or hides the system pointer and picks the arrow or the hand, as the stage wants
    // (after every tick).
    void updateCursor();

private:
    struct Letterbox {
        int pixelW = 0, pixelH = 0;
        double scale = 1;
        int offX = 0, offY = 0, stageW = 0, stageH = 0;
    };
    Letterbox letterbox() const;
    static Letterbox letterboxFor(int pixelW, int pixelH);
    // The window's size in pixels, from the renderer or the window.
    void pixelSize(int& w, int& h) const;
    // Drawing straight into the window's pixels: makes the Cairo surface over them anew when
    // SDL made them anew (true then, with `box` fitted to them).
    bool ensureWindowSurface(Letterbox& box);
    // Sends the changed rectangle (all of the window with `whole`) of the window's pixels to
    // the display; with `file`, saves them first.
    bool showWindowSurface(bool whole, const StageDrawing::Box& changed, const std::string* file);
    // Makes the surface and texture fit the drawable; true when they were made anew.
    bool ensureSurfaces(const Letterbox& box);
    void pointer(PointerAction action, double wx, double wy);
    void setActive(bool on);
    // Waits (at most SettleMs) until `done` holds, pumping the window system's events.
    void settle(const std::function<bool()>& done);
    static constexpr int SettleMs = 400;
    bool saveWindow(const std::string& file, int w, int h);
    // Saves the screenshots due by `tick`, else presents the frame (shown when it changed or
    // with `force`).
    void takeScreenshots(std::uint64_t tick, bool force);

    Runtime& rt_;
    WindowOptions opts_;
    StageDrawing drawing_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool textureFresh_ = false;  // created since the last upload: needs all of the surface
    cairo_surface_t* surface_ = nullptr;  // the whole window, letterbox bars included
    bool direct_ = false;                  // surface_ is over the window's own pixels
    SDL_Surface* windowSurface_ = nullptr;
    Letterbox box_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    int cursorShown_ = -1;
    std::optional<SDL_FingerID> finger_;
    bool active_ = true;
    bool borderlessFullscreen_ = false;
    std::uint64_t presented_ = 0;
    ShownRect lastShown_;
    FrameCost cost_;
    std::function<void(const FrameCost&)> frameObserver_;
    std::uint64_t drawnRevision_ = 0, drawnBitmaps_ = 0;  // what the last drawn frame showed
    SDL_Rect windowed_{0, 0, 0, 0};  // the window's place and size before full screen
    bool closed_ = false;
    std::string error_;
    std::multimap<std::uint64_t, std::string> screenshots_;
};

}  // namespace pv
